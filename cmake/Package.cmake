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

# pkg-config files, for a build without CMake. Each library's Libs name it alone and its Requires the libraries
# that its headers build on, so that `pkg-config --libs vxhost` is a whole link line. What a shared library is
# linked with privately it names itself, as a needed library, and no header of ours includes a header of those:
# Requires.private would only add their folders to every compile, and there is no static build for Libs.private
# to serve. The Cflags ask for C++20, which the headers need; a later standard may follow them. The prefix is
# known only when installing, so each file is finished then.
function(vx_install_pkgconfig name description requires libs)
  set(pc_prefix "@CMAKE_INSTALL_PREFIX@")  # Left for the second pass, at install time.
  foreach(folder libdir includedir)
    string(TOUPPER ${folder} upper)
    set(path ${CMAKE_INSTALL_${upper}})
    if(IS_ABSOLUTE ${path})
      set(pc_${folder} ${path})
    else()
      set(pc_${folder} "\${prefix}/${path}")
    endif()
  endforeach()
  set(pc_name ${name})
  set(pc_description ${description})
  set(pc_requires ${requires})
  set(pc_libs ${libs})
  set(unfinished ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc.in)
  set(finished ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pkgconfig.pc.in ${unfinished} @ONLY)
  install(CODE "configure_file([[${unfinished}]] [[${finished}]] @ONLY)")
  install(FILES ${finished} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

vx_install_pkgconfig(vxplatform "The operating-system layer of vxtools" "" -lvxplatform)
vx_install_pkgconfig(vxbasekit "Strings, statuses, memory and amounts under vxtools" vxplatform -lvxbasekit)
vx_install_pkgconfig(vxtoolkit "The cryptography toolkit of vxtools, a static library" "" -lvxtoolkit)
vx_install_pkgconfig(vxtools "The tools library, whose imports a host defines" vxbasekit -lvxtools)
# A program may call nothing but vxtools, whose imports only the host defines: under --as-needed, which
# Debian's compilers pass by default, the linker would drop the host and then miss those definitions.
vx_install_pkgconfig(vxhost "The reference host of vxtools" vxtools
                     "-Wl,--push-state,--no-as-needed -lvxhost -Wl,--pop-state")
