# Refuses secrets of the wrong shape. Settings.cmake includes it; `cmake -D... -P` runs it alone, as the tests do.
#
# The passphrase is handed to the cipher as exactly 7 bytes, and a file keyed with one value opens only with that value:
# another length would make every database a player has saved unreadable.
string(LENGTH "${KESTAR_DATABASE_PASSPHRASE}" passphrase_length)
string(HEX "${KESTAR_DATABASE_PASSPHRASE}" passphrase_digits)
string(LENGTH "${KESTAR_TEXT_CIPHER_KEY}" text_key_length)
string(LENGTH "${KESTAR_TEXTURE_KEY}" texture_key_length)
if(KESTAR_DATABASE_PASSPHRASE STREQUAL "")
  message(FATAL_ERROR "KESTAR_DATABASE_PASSPHRASE is not set. Set it, or use a preset for the sample values.")
elseif(NOT passphrase_digits MATCHES "^([0-7][0-9a-f])+$")
  message(FATAL_ERROR "KESTAR_DATABASE_PASSPHRASE must be ASCII text.")
elseif(NOT passphrase_length EQUAL 7)
  message(FATAL_ERROR "KESTAR_DATABASE_PASSPHRASE must be 7 characters long, not ${passphrase_length}."
                      " Keep the one that earlier releases shipped with; `cmake --preset` takes up a preset's sample.")
elseif(NOT text_key_length EQUAL 16)
  message(FATAL_ERROR "KESTAR_TEXT_CIPHER_KEY must be 16 bytes long, not ${text_key_length}.")
elseif(NOT texture_key_length EQUAL 32 OR NOT KESTAR_TEXTURE_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "KESTAR_TEXTURE_KEY must be 32 hexadecimal digits.")
endif()
