# The three secrets of a build. They reach the code through a generated header, never through a command line.
set(KESTAR_DATABASE_PASSPHRASE "" CACHE STRING "Passphrase of the encrypted database")
set(KESTAR_TEXT_CIPHER_KEY "" CACHE STRING "Key of the text cipher: 16 bytes")
set(KESTAR_TEXTURE_KEY "" CACHE STRING "Key of the texture archives: four 32-bit words as 32 hexadecimal digits")

include(${CMAKE_CURRENT_LIST_DIR}/SettingsCheck.cmake)

function(kestar_escape_bytes output text)
  string(HEX "${text}" digits)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${digits}")
  set(${output} "${escaped}" PARENT_SCOPE)
endfunction()

kestar_escape_bytes(database_passphrase "${KESTAR_DATABASE_PASSPHRASE}")
kestar_escape_bytes(text_cipher_key "${KESTAR_TEXT_CIPHER_KEY}")
string(REGEX REPLACE "(........)" "0x\\1, " texture_key_words "${KESTAR_TEXTURE_KEY}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
