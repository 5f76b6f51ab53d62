// Ratios measured from interleaved pairs (A, B, A, B, ...), so that a noisy machine
// moves both sides alike; the median of the per-pair ratios is reported.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

template <class F>
double TimeMs(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each of a and b returns the time in ms of what it measured.
template <class A, class B>
double MedianPairRatio(int pairs, A&& a, B&& b) {
  std::vector<double> ratios;
  for (int i = 0; i < pairs; ++i) {
    const double ta = a();
    const double tb = b();
    ratios.push_back(ta / tb);
  }
  return Median(ratios);
}
