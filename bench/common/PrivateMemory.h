#pragma once
// The memory the process has written itself (heap, stacks, anonymous maps; not the libraries'
// shared pages): Private_Dirty of /proc/self/smaps_rollup, and a sampler that keeps its peak
// while a run goes on.

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace bench {

/// Private_Dirty of the whole process in KiB, or -1 where the kernel does not report it.
inline long long PrivateDirtyKb() {
  static constexpr std::string_view kKey = "Private_Dirty:";
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(in, line))  // the first line names the range, the others are "Key: n kB"
    if (line.compare(0, kKey.size(), kKey) == 0) return std::stoll(line.substr(kKey.size()));
  return -1;
}

/// Bytes of heap in use right now (what the allocator handed out and was not given back), in
/// KiB: unlike dirty pages, it drops when memory is freed, so it shows a leak as it happens.
inline long long HeapInUseKb() { return static_cast<long long>(mallinfo2().uordblks / 1024); }

/// Samples PrivateDirtyKb on a thread of its own until destroyed; `peakKb` is the highest seen.
class PrivateDirtyPeak {
 public:
  static constexpr std::chrono::milliseconds kPeriod{2};

  PrivateDirtyPeak() : peak_(PrivateDirtyKb()), thread_([this] { Run(); }) {}
  ~PrivateDirtyPeak() {
    stop_ = true;
    thread_.join();
  }
  PrivateDirtyPeak(const PrivateDirtyPeak&) = delete;
  PrivateDirtyPeak& operator=(const PrivateDirtyPeak&) = delete;

  long long peakKb() const { return peak_.load(); }

 private:
  void Run() {
    while (!stop_) {
      long long now = PrivateDirtyKb();
      if (now > peak_) peak_ = now;
      std::this_thread::sleep_for(kPeriod);
    }
  }
  std::atomic<long long> peak_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace bench
