// Blending a test case's equity curve with up to two merged systems.
#pragma once

namespace kv {

struct EngineContext;

/// Replaces the test case's equity curve, annual return, Ulcer index, Ulcer performance
/// index, lowest equity ratio and its date by those of the blend of the strategy with the
/// ticked merged systems, and rewrites the FNU file with the blend when one is made.
void MergeSystemsAndCalcStats(EngineContext& ctx);

} // namespace kv
