# A host that sets its own new-handler and then loads the library as a plug-in. It loads the host layer,
# which brings the library with it and defines what the library imports.
add_executable(own_new_handler ${CMAKE_CURRENT_SOURCE_DIR}/programs/own_new_handler.cpp)
target_link_libraries(own_new_handler PRIVATE ${CMAKE_DL_LIBS})
add_test(NAME core.MemoryGuards.LoadingLeavesTheHostsNewHandlerInPlace
  COMMAND sh -c [[scratch=$(mktemp -d) && trap 'rm -rf "$scratch"' EXIT && XDG_DATA_HOME="$scratch" "$0" "$1"]]
    $<TARGET_FILE:own_new_handler> $<TARGET_FILE:vxhost>)
set_tests_properties(core.MemoryGuards.LoadingLeavesTheHostsNewHandlerInPlace PROPERTIES LABELS core)
add_dependencies(core_tests own_new_handler)
