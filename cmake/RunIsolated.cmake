# cmake -DHOME=folder -DPLATFORM=offscreen -P RunIsolated.cmake -- command [args...]
#
# Runs one test command in empty per-user folders of its own, made afresh
# for each run (HOME/config and HOME/data): the settings and the match
# journal a run leaves must not reach another run, nor the user's own
# folders. PLATFORM is Qt's platform for it (offscreen, with the screens a
# file lists as offscreen:configfile=FILE where a test needs more than one).
# Written for cmake -P so that it runs wherever CMake does.
foreach(var HOME PLATFORM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunIsolated.cmake: ${var} is not set")
  endif()
endforeach()
# The command: everything after "--".
set(command "")
set(seen FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(seen)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "RunIsolated.cmake: no command after --")
endif()
file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}/config" "${HOME}/data")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "QT_QPA_PLATFORM=${PLATFORM}" LC_ALL=C.UTF-8
          "XDG_CONFIG_HOME=${HOME}/config" "XDG_DATA_HOME=${HOME}/data" ${command}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${command} ended with ${status}")
endif()
