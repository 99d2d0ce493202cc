# The example lives a whole life, from load to unload. Under the sanitizers that is checked for leaks too.
add_test(NAME app.Example.RunsFromLoadToUnload
  COMMAND sh -c [[scratch=$(mktemp -d) && trap 'rm -rf "$scratch"' EXIT && "$0" "$scratch"]] $<TARGET_FILE:ledger>)
set_tests_properties(app.Example.RunsFromLoadToUnload PROPERTIES LABELS app)
add_dependencies(app_tests ledger)
