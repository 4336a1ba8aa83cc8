#include "host/values/AccelerationValue.h"

#include "host/binding/Bind.h"

namespace vantor2dpython {

struct CPyAcceleration : __CPyClassBase {
    template <double Acceleration::*Field>
    static std::optional<double> read(CPyAcceleration& self) {
        return self.m_pObject ? std::optional(self.m_pObject->*Field) : std::nullopt;
    }

    template <double Acceleration::*Field>
    static void write(CPyAcceleration& self, double value) {
        if (self.m_pObject) self.m_pObject->*Field = value;
    }

    static constexpr auto getter_x = &read<&Acceleration::x>;
    static constexpr auto setter_x = &write<&Acceleration::x>;
    static constexpr auto getter_y = &read<&Acceleration::y>;
    static constexpr auto setter_y = &write<&Acceleration::y>;
    static constexpr auto getter_z = &read<&Acceleration::z>;
    static constexpr auto setter_z = &write<&Acceleration::z>;
    static constexpr auto getter_timestamp = &read<&Acceleration::timestamp>;
    static constexpr auto setter_timestamp = &write<&Acceleration::timestamp>;

    Acceleration* m_pObject;
};

KESTAR_BIND(CPyAcceleration) {
    KESTAR_PROPERTIES(x, y, z, timestamp);
}

AccelerationLoan::AccelerationLoan(Acceleration& sample)
    : record_(allocateRecord(__CPyClassBase::GetType<CPyAcceleration>())) {
    static_cast<CPyAcceleration*>(get())->m_pObject = &sample;
}

AccelerationLoan::~AccelerationLoan() {
    static_cast<CPyAcceleration*>(get())->m_pObject = nullptr;
}

}  // namespace vantor2dpython
