#pragma once
// The C run-time's double-precision maths functions that the title calls,
// answered by the host's C library (the same IEEE results the title expects
// from correctly rounded or near-correctly rounded routines).

namespace korvend::crt {

double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
double atan2(double y, double x);
double acos(double x);
double sqrt(double x);
double pow(double x, double y);
double exp(double x);
double log(double x);

}  // namespace korvend::crt
