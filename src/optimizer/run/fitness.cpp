#include "optimizer/run/fitness.h"

#include "platform/runtime/number_text.h"

#include <cfloat>
#include <cmath>

namespace kv {

namespace {

// The running fitness: every assignment is worked out in double and stored as a Single.
// A step that would divide by zero or leave the Single's range spoils it, and a spoilt
// fitness rejects the individual.
class RunningFitness {
public:
    explicit RunningFitness(Single start) : f_(start) {}
    Single Value() const { return f_; }
    bool Spoilt() const { return spoilt_; }
    /// F := f(F) where the expression divides by `divisor` (1 when it does not).
    template <class Expr> void Assign(double divisor, Expr expr) {
        if (spoilt_) return;
        if (divisor == 0) {
            spoilt_ = true;
            return;
        }
        const double v = expr(static_cast<double>(f_));
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
            spoilt_ = true;
            return;
        }
        f_ = static_cast<Single>(v);
    }

private:
    Single f_;
    bool spoilt_ = false;
};

bool Checked(const TakenSwitch& box) {
    return box.Value() == 1;
}

// A limit compared with a statistic is first rounded to a Single.
Single AsSingle(double limit) {
    return static_cast<Single>(limit);
}

} // namespace

Integer FitnessCriterionOf(const FrmOpt3Values& frmOpt3) {
    if (frmOpt3.optOptCrit[0].Value()) return 0;
    if (frmOpt3.optOptCrit[1].Value()) return 1;
    return 2;
}

FitnessOptions ReadFitnessOptions(const FrmOpt3Values& o) {
    FitnessOptions f;
    f.criterion = FitnessCriterionOf(o);
    f.minAnnual = o.txtOptCrit[0].Leading();
    f.minUpi = o.txtOptCrit[1].Leading();
    f.maxMdd = o.txtOptCrit[2].Leading();
    f.penStop = Checked(o.chkPenStop);
    f.penStopFactor = o.txtPenStop.Leading();
    f.minSy = Checked(o.chkMinSY);
    f.sy = o.txtMinSY.Leading();
    f.minBeta = Checked(o.chkMinBeta);
    f.beta = o.txtMinBeta.Leading();
    f.minCorr = Checked(o.chkMinCorr);
    f.corr = o.txtMinCorr.Leading();
    f.maxRobust = Checked(o.chkMaxRobust);
    f.robustTarget = o.txtMaxRobust.Leading();
    f.robustText = o.txtRobust;
    f.average = o.optRobtype[0].Value();
    return f;
}

FitnessResult ScoreFitness(const EvaluationStatistics& st, Integer stopRuleCount,
                           const FitnessOptions& o, const MovedAnnualReturn& movedAnnual) {
    const double ann = st.Ann, upi = st.Upi, mdd = st.Mdd, sy = st.Sy;
    const double beta = st.Beta, corr = st.Corr;
    const bool lowerIsBetter = o.criterion == 2;

    // Base value.
    RunningFitness F(o.criterion == 0 ? st.Ann : (o.criterion == 1 ? st.Upi : st.Mdd));

    // First criterion limit.
    if (o.criterion == 0) {
        if (o.minUpi > 0 && AsSingle(o.minUpi) > st.Upi && st.Upi > 0)
            F.Assign(o.minUpi, [&](double f) { return f * upi / o.minUpi; });
    } else if (o.minAnnual > 0 && AsSingle(o.minAnnual) > st.Ann && st.Ann > 0) {
        if (o.criterion == 1)
            F.Assign(o.minAnnual, [&](double f) { return f * ann / o.minAnnual; });
        else
            F.Assign(ann, [&](double f) { return f * o.minAnnual / ann; });
    }

    // Second criterion limit (the chosen criterion's own box is not used).
    if (!lowerIsBetter) {
        if (o.maxMdd > 0 && AsSingle(o.maxMdd) < st.Mdd)
            F.Assign(mdd, [&](double f) { return f * (o.maxMdd / mdd); });
    } else if (o.minUpi > 0 && AsSingle(o.minUpi) > st.Upi && st.Upi > 0) {
        F.Assign(upi, [&](double f) { return f * o.minUpi / upi; });
    }

    // Stop rules.
    if (o.penStop) {
        const double n = stopRuleCount;
        if (!lowerIsBetter)
            F.Assign(1, [&](double f) { return std::pow(o.penStopFactor, n) * f; });
        else
            F.Assign(o.penStopFactor,
                     [&](double f) { return std::pow(1 / o.penStopFactor, n) * f; });
    }

    // Switches per year, beta and correlation.
    const auto limit = [&](bool on, double lim, double stat, Single statSingle) {
        if (!on || !(AsSingle(lim) < statSingle)) return;
        if (!lowerIsBetter)
            F.Assign(stat, [&](double f) { return f * lim / stat; });
        else
            F.Assign(lim, [&](double f) { return f * stat / lim; });
    };
    limit(o.minSy, o.sy, sy, st.Sy);
    limit(o.minBeta, o.beta, beta, st.Beta);
    limit(o.minCorr, o.corr, corr, st.Corr);

    // Robustness: the annual return of two moved decodes against the individual's own.
    FitnessResult r;
    if (o.maxRobust) {
        const double R = o.robustText.Number();
        const Single up = static_cast<Single>(1 + R / 100);
        const std::optional<Single> plusRun = movedAnnual ? movedAnnual(up) : Single(0);
        if (!plusRun) return r;
        const Single aPlus = *plusRun;
        const Single down = static_cast<Single>(1 - R / 100);
        const std::optional<Single> minusRun = movedAnnual ? movedAnnual(down) : Single(0);
        if (!minusRun) return r;
        const Single aMinus = *minusRun;
        if (st.Ann == 0) return r; // the ratios divide by it; the gate refuses it anyway
        Single q;
        if (o.average) {
            q = static_cast<Single>(((static_cast<double>(aPlus) + aMinus) + ann) / 3 / ann);
        } else {
            const Single minusRatio = static_cast<Single>(aMinus / ann);
            const Single plusRatio = static_cast<Single>(aPlus / ann);
            q = minusRatio > plusRatio ? plusRatio : minusRatio;
        }
        if (!lowerIsBetter) {
            if (q < 0 || std::isnan(q)) q = 0;
        } else if (!(q > 0)) {
            q = 0.1f;
        }
        r.RobustnessRatio = q;
        const double m = o.robustTarget;
        const double qd = q;
        if (AsSingle(m) > q) {
            if (!lowerIsBetter)
                F.Assign(m, [&](double f) { return f * qd / m; });
            else
                F.Assign(qd, [&](double f) { return f * m / qd; });
        }
    }

    // Gate.
    r.Fitness = F.Value();
    if (F.Spoilt()) return r;
    r.Accepted = r.Fitness >= 0 && st.Ann > 0 && st.Upi > 0 && st.Upi < 1000 &&
                 (!lowerIsBetter || r.Fitness < 1000);
    return r;
}

} // namespace kv
