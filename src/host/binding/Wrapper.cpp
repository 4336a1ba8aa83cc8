#include "host/binding/Wrapper.h"

#include <chrono>

namespace vantor2dpython {

void WrapperBase::notifyPeer(const char* method) {
    callMethod(m_pPyObject.get(), method);
    printPythonError();
}

void WrapperBase::passUpdateGate(float dt) {
    using namespace std::chrono;
    const auto now = static_cast<uint32_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    if (m_fUpdateInterval * 1000 > static_cast<float>(now - m_nLastUpdateTime)) return;
    m_nLastUpdateTime = now;
    if (m_pUpdateObject != Py_None) call(m_pUpdateObject, dt);
    printPythonError();
}

}  // namespace vantor2dpython
