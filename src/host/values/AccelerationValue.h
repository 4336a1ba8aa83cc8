#pragma once

#include "engine/scene/Acceleration.h"
#include "host/binding/PyRef.h"

namespace vantor2dpython {

// An "Acceleration" object over the engine's sample, for one callback. It goes empty when the loan ends.
class AccelerationLoan {
public:
    explicit AccelerationLoan(Acceleration& sample);
    AccelerationLoan(const AccelerationLoan&) = delete;
    ~AccelerationLoan();

    PyObject* get() const { return record_.get(); }

private:
    PyRef record_;
};

}  // namespace vantor2dpython
