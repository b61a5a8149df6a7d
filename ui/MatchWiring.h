#pragma once

namespace glimdora {

class Cues;
class Match;
class TFormKorrektur;
class TFormMain;
class TFormPereryv;

// The match on the main window. The intermission dialog is made first, so
// that the engine gets every control it reads, once and complete; the time
// correction dialog then works on the engine's correction. All three belong
// to the window.
struct MatchParts {
    TFormPereryv* dialog;
    Match* match;
};

// Also opens the time correction (form.korrektur()) on a double click on
// the countdown, and draws every penalty slot idle.
MatchParts wireMatch(TFormMain& form, Cues* cues);

} // namespace glimdora
