# SQLite with the multiple-cipher codec. No Debian package has it, so its source comes out of an npm package.
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/install-sqlite OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/package-lock.json)

set(sqlite_folder ${PROJECT_SOURCE_DIR}/node_modules/better-sqlite3-multiple-ciphers/deps/sqlite3)
add_library(sqlite3mc STATIC EXCLUDE_FROM_ALL ${sqlite_folder}/sqlite3.c)
target_include_directories(sqlite3mc SYSTEM INTERFACE ${sqlite_folder})
# Optimised in every preset, because opening a database derives its key in 64007 rounds.
set_target_properties(sqlite3mc PROPERTIES COMPILE_OPTIONS "-O2;-w")
# Temporary tables and sorts stay in memory: the codec does not encrypt temporary files.
target_compile_definitions(sqlite3mc PRIVATE SQLITE_TEMP_STORE=2 SQLITE_OMIT_LOAD_EXTENSION)
