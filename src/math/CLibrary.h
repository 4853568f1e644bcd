/// The only door to the C library's transcendental functions.
///
/// Unlike + - * / and the square root, they are not rounded alike by every implementation, so a battle
/// must get the very function that it names: not the compiler's own evaluation of a constant argument,
/// and not a combined sine-and-cosine. Single precision is offered for the sine and cosine alone, as the
/// other float functions differ between processors; narrow the double result instead, as MathX does.
#pragma once

namespace Zorlo::CLibrary {

/// Alike on x86-64 and arm64 for every angle below 16 radians. From there up a few angles differ in the last
/// bit on a processor without fused multiply-add, so keep a battle's angles within a turn or two.
float SinF(float radians);
float CosF(float radians);

double Sin(double radians);
double Cos(double radians);
double Tan(double radians);
double Asin(double sine);
double Acos(double cosine);
double Atan(double tangent);
double Atan2(double y, double x);

double Exp(double power);
double Log(double value);
double Log10(double value);
double Pow(double base, double power);

}  // namespace Zorlo::CLibrary
