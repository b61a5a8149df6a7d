# Each folder of the program is a layer and a library of its own. A layer's
# headers are reachable as "layer/File.h" only for the targets that link
# the layer: the build tree holds, per layer, a folder of one-line headers
# that include the real ones, and a layer gives only that folder to the
# targets linking it. An include of a layer the target does not link, an
# upward or sideways one, fails to build.

set(GLIMDORA_LAYER_HEADERS ${CMAKE_BINARY_DIR}/layers)

# Makes the headers among the sources reachable through the layer's folder
# of forwarding headers; they are written only when they change.
function(glimdora_forward_headers layer)
  foreach(source ${ARGN})
    if(source MATCHES "\\.h$")
      set(real ${CMAKE_CURRENT_SOURCE_DIR}/${source})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${real})
      file(CONFIGURE OUTPUT ${GLIMDORA_LAYER_HEADERS}/${layer}/${rel}
           CONTENT "#include \"${real}\"\n" @ONLY)
    endif()
  endforeach()
endfunction()

# glimdora_layer(NAME source...): the static library glimdora_NAME of the
# sources listed (no globbing: a new file is one more line in its folder's
# list).
function(glimdora_layer layer)
  add_library(glimdora_${layer} STATIC ${ARGN})
  glimdora_forward_headers(${layer} ${ARGN})
  target_include_directories(glimdora_${layer} PUBLIC ${GLIMDORA_LAYER_HEADERS}/${layer})
  target_link_libraries(glimdora_${layer} PRIVATE glimdora_code_options)
endfunction()

# Fails the configuration for a target of ours, below DIR, that is built
# without glimdora_options (directly or through glimdora_code_options):
# its warnings, definitions and sanitizers.
function(glimdora_check_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT "glimdora_options" IN_LIST links AND NOT "glimdora_code_options" IN_LIST links)
        message(FATAL_ERROR "${target} does not link glimdora_options or glimdora_code_options")
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    glimdora_check_options(${subdir})
  endforeach()
endfunction()

# Every program under DIR links again when FILE changes (a list of what the
# programs export, which the linker reads but the build does not track).
function(glimdora_programs_depend_on dir file)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    glimdora_programs_depend_on(${subdir} ${file})
  endforeach()
endfunction()
