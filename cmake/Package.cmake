# What `find_package(vxtools)` finds: the targets vxtools::vxtools, vxtools::vxhost and those below them.
# Everything that they depend on is private to a shared library. Only {fmt} is a shared library that the targets
# name, as a link dependency, so the package finds it for its users.

include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/vxtools)
install(EXPORT vxtools NAMESPACE vxtools:: FILE vxtoolsTargets.cmake DESTINATION ${package_folder})

file(WRITE ${PROJECT_BINARY_DIR}/vxtoolsConfig.cmake [[
include(CMakeFindDependencyMacro)
find_dependency(fmt)
include(${CMAKE_CURRENT_LIST_DIR}/vxtoolsTargets.cmake)
]])
write_basic_package_version_file(vxtoolsConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vxtoolsConfig.cmake ${PROJECT_BINARY_DIR}/vxtoolsConfigVersion.cmake
        DESTINATION ${package_folder})
