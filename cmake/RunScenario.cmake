# cmake -DSIM=glimdora-sim -DSCENARIO=file.scn -DCONFIG=folder -P RunScenario.cmake
#
# Runs one scenario file from an empty configuration folder: the settings
# the previous run stored at its end must not carry over into this one.
# Written for cmake -P so that it runs wherever CMake does.
foreach(var SIM SCENARIO CONFIG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunScenario.cmake: ${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${CONFIG}")
file(MAKE_DIRECTORY "${CONFIG}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
          "XDG_CONFIG_HOME=${CONFIG}" "${SIM}" "${SCENARIO}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "glimdora-sim ended with ${status}")
endif()
