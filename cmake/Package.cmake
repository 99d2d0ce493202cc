# What `find_package(vxtools)` finds: the targets vxtools::vxtools, vxtools::vxhost and those below them.
# Everything that they depend on is private to a shared library, so the list of targets is all the package needs.

include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/vxtools)
install(EXPORT vxtools NAMESPACE vxtools:: FILE vxtoolsConfig.cmake DESTINATION ${package_folder})

write_basic_package_version_file(vxtoolsConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vxtoolsConfigVersion.cmake DESTINATION ${package_folder})
