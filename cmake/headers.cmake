# Which headers a target may include. The sources include by path from the project root
# ("numerals/numeral.hpp"), but the root itself is on no include path: each target sees
# its own folder, and of the other folders the headers that their targets publish, so a
# header reached across a layer's edge fails the build.
#
#   bazolit_headers(<target> [PUBLISH <headers...>])
#
# The target sees its own folder (a link to it in the build tree) privately; the headers
# given, as paths from the project root, are linked one by one into a folder of their own
# that the target's users see. A header may belong to another folder: the engine publishes
# the headers its umbrella header includes.
function(bazolit_headers target)
  cmake_parse_arguments(H "" "" "PUBLISH" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(MAKE_DIRECTORY ${root}/own)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/own/${folder} SYMBOLIC)
    target_include_directories(${target} PRIVATE ${root}/own)
  endif()
  if(H_PUBLISH)
    foreach(header ${H_PUBLISH})
      get_filename_component(dir ${root}/published/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${root}/published/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${target} INTERFACE ${root}/published)
  endif()
endfunction()
