#pragma once

#include "ui/web/WebPart.h"

class QAction;

namespace glimdora {

class TWebSharing;

// The half of the web part that needs Qt Network: the server, the switch's
// state and the menu's addresses. Where Qt is shared it is a module of its
// own, loaded when the scoreboard is first served, so that a program that
// never serves never loads the network libraries.
class WebServing {
public:
    virtual ~WebServing() = default;
    // Serves when the stored switch is on.
    virtual void start() = 0;
    // The operator's switch: serves or stops and stores the choice.
    virtual void setOn(bool on) = 0;
    // The program is closing: serving stops, the stored switch stays.
    virtual void stop() = 0;
    virtual TWebSharing& sharing() = 0;
};

// The menu's switch is the program's: the serving half puts its items after
// it and leaves what a click does to the program.
using MakeWebServing = decltype(WebPart::Setup::make);

} // namespace glimdora

// Its one entry point, by name for the module.
extern "C" glimdora::WebServing* glimdora_make_web_serving(const glimdora::WebPart::Setup& setup,
                                                           QAction* toggle);
