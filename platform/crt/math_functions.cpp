/*
 * Forwards each call to the host's maths library. The std:: prefix is essential: inside this
 * namespace an unqualified sin(x) would find the wrapper itself and recurse without end.
 */
#include "platform/crt/math_functions.h"

#include <cmath>

namespace korvend::crt {

double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double tan(double x) { return std::tan(x); }
double atan(double x) { return std::atan(x); }
double atan2(double y, double x) { return std::atan2(y, x); }
double acos(double x) { return std::acos(x); }
double sqrt(double x) { return std::sqrt(x); }
double pow(double x, double y) { return std::pow(x, y); }
double exp(double x) { return std::exp(x); }
double log(double x) { return std::log(x); }

}  // namespace korvend::crt
