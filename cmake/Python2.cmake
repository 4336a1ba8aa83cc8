# CPython 2.7 as the target Python2::Python, with PYTHON2_EXECUTABLE and PYTHON2_DYNLOAD_DIR.
if(NOT PYTHON2_ROOT)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/python2-root
                  OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "CPython 2.7 was not found. Run scripts/setup, or set PYTHON2_ROOT.")
  endif()
  set(PYTHON2_ROOT ${root} CACHE PATH "Prefix of a CPython 2.7 built as a shared library" FORCE)
endif()

find_program(PYTHON2_EXECUTABLE python2.7 PATHS ${PYTHON2_ROOT}/bin NO_DEFAULT_PATH REQUIRED)
find_library(PYTHON2_LIBRARY libpython2.7.so PATHS ${PYTHON2_ROOT} PATH_SUFFIXES lib lib/${CMAKE_LIBRARY_ARCHITECTURE}
             NO_DEFAULT_PATH REQUIRED)
set(PYTHON2_DYNLOAD_DIR ${PYTHON2_ROOT}/lib/python2.7/lib-dynload)

add_library(Python2::Python SHARED IMPORTED GLOBAL)
set_target_properties(Python2::Python PROPERTIES IMPORTED_LOCATION ${PYTHON2_LIBRARY}
                                                 INTERFACE_INCLUDE_DIRECTORIES ${PYTHON2_ROOT}/include/python2.7)
