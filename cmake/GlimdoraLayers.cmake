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
endfunction()
