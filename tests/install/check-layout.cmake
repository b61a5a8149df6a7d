# cmake -D BUILD_DIR=... -D CONFIG=... -D PREFIX=... -D VERSION=... -D MODULE=...
#       [-D WEB_MODULE=...]
#       -D DESKTOP_FILE_VALIDATE=... -D APPSTREAMCLI=... -P check-layout.cmake
#
# Installs the build into PREFIX and checks the installed tree against the
# layout the desktop and the program rely on.

cmake_minimum_required(VERSION 3.21)

set(id de.eistakt.Glimdora)
set(icon_sizes 16 22 24 32 48 64 128 256)
set(failures "")

file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --config ${CONFIG}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

# Exactly these files: a stray one (the developer's runner, a build tool) is
# as wrong as a missing one.
set(expected
  bin/glimdora
  ${MODULE}
  ${WEB_MODULE}
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${id}.svg
  share/glimdora/glimdora.html
  share/glimdora/Start.wav
  share/glimdora/Pause.wav
  share/glimdora/Weiter.wav
  share/glimdora/Stopp.wav
  share/glimdora/Hupe.wav)
foreach(size ${icon_sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(f ${expected})
  if(NOT f IN_LIST installed)
    list(APPEND failures "missing: ${f}")
  endif()
endforeach()
foreach(f ${installed})
  if(NOT f IN_LIST expected)
    list(APPEND failures "not expected: ${f}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "installed tree in ${PREFIX}:\n  ${text}")
endif()

# Each PNG is a PNG of the size its folder names (width and height from the
# IHDR chunk, big-endian).
foreach(size ${icon_sizes})
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png)
  file(READ ${png} head LIMIT 24 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "00000000" hex "${hex}")
  string(LENGTH "${hex}" n)
  math(EXPR start "${n} - 8")
  string(SUBSTRING "${hex}" ${start} 8 dim)
  if(NOT head MATCHES "^89504e470d0a1a0a" OR NOT head MATCHES "49484452${dim}${dim}$")
    list(APPEND failures "${size}x${size}: not a ${size}x${size} PNG (header ${head})")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/${id}.svg svg LIMIT 400)
if(NOT svg MATCHES "<svg")
  list(APPEND failures "scalable icon is not an SVG drawing")
endif()

# The desktop entry, the AppStream data and the files agree with each other.
set(desktop ${PREFIX}/share/applications/${id}.desktop)
file(READ ${desktop} entry)
set(entry "\n${entry}")
foreach(key Exec Icon Categories)
  string(REGEX MATCH "\n${key}=([^\n]*)" line "${entry}")
  set(${key} "${CMAKE_MATCH_1}")
endforeach()
string(REGEX REPLACE " .*" "" exec "${Exec}")
if(exec STREQUAL "" OR NOT EXISTS ${PREFIX}/bin/${exec})
  list(APPEND failures "desktop entry runs '${Exec}', which is not installed in bin/")
endif()
if(NOT Icon STREQUAL id)
  list(APPEND failures "desktop entry shows icon '${Icon}', installed is '${id}'")
endif()
if(NOT Categories MATCHES "(^|;)Sports;")
  list(APPEND failures "desktop entry is not in the Sports category: '${Categories}'")
endif()
foreach(key Name GenericName GenericName\\[de\\] Comment Comment\\[de\\])
  if(NOT entry MATCHES "\n${key}=[^\n]")
    list(APPEND failures "desktop entry has no ${key}")
  endif()
endforeach()

file(READ ${PREFIX}/share/metainfo/${id}.metainfo.xml meta)
if(NOT meta MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
  list(APPEND failures "metainfo does not launch ${id}.desktop")
endif()
if(NOT meta MATCHES "<binary>${exec}</binary>")
  list(APPEND failures "metainfo does not provide the binary '${exec}'")
endif()
# The newest release (listed first) is the version being built.
if(NOT meta MATCHES "<release version=\"([^\"]+)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND failures "newest release in the metainfo is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()

# The validators: hints and pedantic notes are fine, errors and warnings not.
macro(validate tool package)
  if(NOT ${tool})
    list(APPEND failures "${tool} not found (package ${package})")
  else()
    execute_process(COMMAND ${${tool}} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    list(JOIN ARGN " " args)
    message(STATUS "${${tool}} ${args}: exit ${rc}\n${out}")
    if(NOT rc EQUAL 0 OR out MATCHES "(error|warning):|(^|\n)[EW]: ")
      list(APPEND failures "${${tool}} does not accept the file (exit ${rc})")
    endif()
  endif()
endmacro()
validate(DESKTOP_FILE_VALIDATE desktop-file-utils ${desktop})
validate(APPSTREAMCLI appstream validate --no-net ${PREFIX}/share/metainfo/${id}.metainfo.xml)

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "installed tree in ${PREFIX}:\n  ${text}")
endif()
message(STATUS "installed tree in ${PREFIX} is complete and valid")
