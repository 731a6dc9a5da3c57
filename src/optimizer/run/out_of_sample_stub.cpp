// Stand-in until the out-of-sample test is in the library: the test adds nothing.
#include "optimizer/run/run_steps.h"

namespace kv {

void TestBestOutOfSample(OptimizerContext&) {}

} // namespace kv
