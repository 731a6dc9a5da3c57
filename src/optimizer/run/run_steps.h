// Steps at the end of a generation that live in their own files: the out-of-sample test
// and the progress charts. Until a step's own file is in the library, a stand-in in its
// *_stub.cpp keeps the loop running (the stand-in goes when the real step lands).
#pragma once

namespace kv {

struct OptimizerContext;

/// Re-runs every best-list row over the out-of-sample days and adds one line to frmOS.lstOS.
void TestBestOutOfSample(OptimizerContext& ctx);

/// Adds the completed generation's point to the four progress charts.
void UpdateGenerationCharts(OptimizerContext& ctx);

} // namespace kv
