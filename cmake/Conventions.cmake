# How every target of the project is compiled, and how it finds its sources.

include(GNUInstallDirs)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(
  -Wall -Wextra -Wformat=2 -Wno-format-nonliteral -Wimplicit-fallthrough -Wsuggest-override
  -Wno-missing-field-initializers # Designated initialisers leave members out on purpose.
  -fsigned-char
  -ffp-contract=off # Doubles decide digits: a fused multiply-add would round differently.
  -fno-semantic-interposition)
# Clang proves that each member marked as guarded by a mutex is touched only under it (VX_GUARDED_BY).
option(VX_THREAD_SAFETY_CHECKS "Check the thread-safety annotations (Clang only)" OFF)
if(VX_THREAD_SAFETY_CHECKS)
  add_compile_options(-Wthread-safety -Wthread-safety-beta)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict) # Fires inside std::string (GCC bug 105329).
endif()

# Gives `target` every source in and below `folder`.
function(vx_add_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
endfunction()

# Adds and installs a library made of the sources below the current folder, with its public headers below `headers`.
function(vx_add_library name kind headers)
  add_library(${name} ${kind})
  add_library(vxtools::${name} ALIAS ${name})
  vx_add_sources(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${headers}>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH $ORIGIN)

  install(TARGETS ${name} EXPORT vxtools INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${headers}/ TYPE INCLUDE)
endfunction()
