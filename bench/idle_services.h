#pragma once
// Services that do nothing but stay in their run phase, as an idle frame of
// the running game has them: the workload of the frame benchmarks.

#include <cstdint>
#include <vector>

namespace korvend::core {

class IdleServices {
 public:
  // Installs the title's functions with the idle step, acquires the service
  // manager and starts `count` services spread over the three tiers. The
  // caller holds a guest thread context.
  explicit IdleServices(int count);
  // Stops the services, lets them finish and frees them.
  ~IdleServices();
  IdleServices(const IdleServices&) = delete;
  IdleServices& operator=(const IdleServices&) = delete;

 private:
  uint32_t class_table_ = 0;
  std::vector<uint32_t> services_;
};

// Installs the title's functions and the benchmarks' own; call before the
// first guest thread context.
void InstallIdleServiceFunctions();

}  // namespace korvend::core
