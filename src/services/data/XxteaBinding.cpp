#include "host/binding/Bind.h"
#include "services/data/Xxtea.h"

namespace vantor2dpython {

struct CPyXxtea : ObjectRecord {
    static std::string encrypt_Callable(const char* text) { return encryptText(text); }
    static std::string decrypt_Callable(const char* digits) { return decryptText(digits); }
};

KESTAR_BIND(CPyXxtea) {
    KESTAR_STATIC_METHODS(encrypt, decrypt);
}

}  // namespace vantor2dpython
