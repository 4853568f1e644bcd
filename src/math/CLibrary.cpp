/*
 * Forwards each wrapper's arguments unchanged to the C library through one template, which makes
 * an indirect call at run time even when an argument is a constant. Domain errors and NaN
 * therefore come back just as the library reports them.
 */
#include "math/CLibrary.h"

#include <cmath>

namespace Zorlo::CLibrary {
namespace {

// The volatile pointer hides the callee from the optimiser, link-time optimisation included.
template <class Float, class... Rest>
Float Call(Float (*function)(Float, Rest...), Float first, Rest... rest) {
    // Volatile applies to the pointer itself, so the call reads it afresh and may not assume that
    // it equals `function`.
    Float (*const volatile hidden)(Float, Rest...) = function;
    return hidden(first, rest...);
}

}  // namespace

float SinF(float radians) { return Call(::sinf, radians); }
float CosF(float radians) { return Call(::cosf, radians); }

double Sin(double radians) { return Call(::sin, radians); }
double Cos(double radians) { return Call(::cos, radians); }
double Tan(double radians) { return Call(::tan, radians); }
double Asin(double sine) { return Call(::asin, sine); }
double Acos(double cosine) { return Call(::acos, cosine); }
double Atan(double tangent) { return Call(::atan, tangent); }
double Atan2(double y, double x) { return Call(::atan2, y, x); }

double Exp(double power) { return Call(::exp, power); }
double Log(double value) { return Call(::log, value); }
double Log10(double value) { return Call(::log10, value); }
double Pow(double base, double power) { return Call(::pow, base, power); }

}  // namespace Zorlo::CLibrary
