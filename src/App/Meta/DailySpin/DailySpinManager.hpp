#pragma once
// The daily spin's rules: once a calendar day, after enough completed games, the home screen offers a wheel of coin
// amounts whose result follows a fixed cycle that advances on each day the wheel is spun; a rewarded ad then gives
// one extra spin on a second cycle. The spin's coins are added when the spin starts, so leaving during the wheel's
// six seconds loses nothing; the wheel only shows the result. Main thread.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Json.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::DailySpin {

// "DAILY_SPIN_CONFIG". An empty cycle, or fewer wheel amounts than the six slots, falls back to the built-in array;
// extra wheel amounts are ignored.
struct DailySpinConfig {
    static constexpr int WheelSlots = 6;
    bool Enabled = false;
    int MinCompletedGames = 0;
    std::vector<int> RewardAmounts;          // written on the wheel's slots, one per slot
    std::vector<int> RewardsPerDay;          // the day's spin, by (day id - 1) modulo its length
    std::vector<int> ExtraSpinRewardsPerDay; // the extra spin, the same way

    static DailySpinConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"**", 0, 10000000}}; }
    // The document as the rules use it, with the fallbacks above applied.
    DailySpinConfig Usable() const;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailySpinConfig, Enabled, MinCompletedGames, RewardAmounts,
                                                RewardsPerDay, ExtraSpinRewardsPerDay)

class DailySpinPersistence {
public:
    static PersistedValue<int>& DayId();                     // "DAILY_SPIN_DAY_ID": days offered and not closed unspun
    static PersistedValue<Engine::DateTime>& LastSpinTime(); // "DAILY_SPIN_LAST_SPIN_TIME": the last day's spin
};

class DailySpinManager {
public:
    // The usable configuration, read from remote configuration on each call (the dialog keeps its own copy).
    static DailySpinConfig Config();
    // Enabled, a later local date than the last day's spin, and enough completed games.
    static bool ShouldOffer(Engine::DateTime now);
    // The home screen offers the wheel: the day counts.
    static void BeginOffer();
    // Closed before spinning: the day is given back, so the offer returns with the same amount.
    static void CloseUnspun();

    struct Spin {
        int Reward = 0;    // the amount won (the wheel's slot amount when the cycle's amount is on no slot)
        int SlotIndex = 0; // the slot the wheel stops on
        PersistenceTransaction<int> Coins{0, 0};
    };
    // Spins and pays at once under "DAILY_SPIN": the day's spin stamps the last spin time, the extra spin does not.
    static Spin StartSpin(bool extraSpin, Engine::DateTime now);
    // The slot that shows an amount: the first one with it, else the first slot (which then pays its own amount).
    static int SlotFor(const DailySpinConfig& config, int amount);
    // "500", "1K", "2M": thousands and millions to the nearest whole number, halves away from zero.
    static std::string FormatNumber(int num);
};

} // namespace Zintworks::Duomino::DailySpin
