# zentra_library(<layer> [DEPS <targets...>])
# One static library zentra_<layer> from every .cpp under src/<layer>
# (recursively). Public headers live in src/<layer>/include/<layer>/ and are
# included as "<layer>/name.h"; every other header is private to the layer
# and is included relative to src/<layer> ("menus/menu.h"). The library sees
# its own two roots and the public roots of the DEPS it links, nothing else:
# a layer links only the layers below it, so it cannot include one above.
# The private root is kept on the target (ZENTRA_PRIVATE_ROOT) for the
# layer's own white-box tests.
function(zentra_library layer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(zentra_${layer} STATIC ${sources})
  target_include_directories(zentra_${layer}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(zentra_${layer} PROPERTIES ZENTRA_PRIVATE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
  if(layer IN_LIST ZENTRA_STRICT_LAYERS)
    target_compile_options(zentra_${layer} PRIVATE ${ZENTRA_STRICT_WARNINGS})
  endif()
  # a layer below that has no sources yet is simply not linked
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      target_link_libraries(zentra_${layer} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()
