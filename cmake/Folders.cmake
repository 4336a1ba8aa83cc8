find_package(PkgConfig REQUIRED)

# kestar_link_packages(<target> <pkg-config name>...)
function(kestar_link_packages target)
  foreach(package IN LISTS ARGN)
    if(NOT TARGET PkgConfig::${package})
      pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    endif()
    target_link_libraries(${target} PRIVATE PkgConfig::${package})
  endforeach()
endfunction()

# kestar_folder([USES <folder>...] [PACKAGES <pkg-config name>...] [LIBRARIES <target>...])
#
# Makes the current folder's sources a target (src/engine/base is engine_base) and a piece of libkestar.so.
# USES names the folders right below it; the layering test holds every #include to that.
function(kestar_folder)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "USES;PACKAGES;LIBRARIES")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" target ${folder})
  string(REPLACE "/" "_" uses "${arg_USES}")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)

  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${uses} ${arg_LIBRARIES})
  kestar_link_packages(${target} ${arg_PACKAGES})
  set_property(GLOBAL APPEND PROPERTY KESTAR_FOLDERS ${target})
endfunction()
