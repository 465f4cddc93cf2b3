/*
 * Derives each spin from two persisted values, a day counter and the time of the day's last spin,
 * together with the remote configuration. Making an offer raises the counter, StartSpin reads it
 * as a one-based position in a reward cycle, and closing unspun lowers it again. BeginOffer
 * therefore has to run before the spin, and an extra spin belongs before the next BeginOffer,
 * since it uses the same day number.
 */
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "Systems/Util.hpp"

#include <cmath>

namespace Zintworks::Duomino::DailySpin {

DailySpinConfig DailySpinConfig::GetDefault() {
    DailySpinConfig config;
    config.Enabled = true;
    config.MinCompletedGames = 3;
    config.RewardAmounts = {500, 1000, 500, 2000, 500, 5000};
    config.RewardsPerDay = {2000, 2000, 500, 1000, 2000, 500, 5000, 500, 500, 1000, 1000, 1000};
    config.ExtraSpinRewardsPerDay = {500, 500, 1000, 1000, 500, 1000, 2000, 500, 500, 1000, 500, 500};
    return config;
}

DailySpinConfig DailySpinConfig::Usable() const {
    const DailySpinConfig defaults = GetDefault();
    DailySpinConfig usable = *this;
    // A short list is replaced whole rather than topped up: four configured amounts give the six
    // default ones, while eight keep their first six. After the resize, slot indexes 0 to 5 are
    // valid.
    if (usable.RewardAmounts.size() < static_cast<std::size_t>(WheelSlots))
        usable.RewardAmounts = defaults.RewardAmounts;
    usable.RewardAmounts.resize(WheelSlots);
    if (usable.RewardsPerDay.empty())
        usable.RewardsPerDay = defaults.RewardsPerDay;
    if (usable.ExtraSpinRewardsPerDay.empty())
        usable.ExtraSpinRewardsPerDay = defaults.ExtraSpinRewardsPerDay;
    return usable;
}

PersistedValue<int>& DailySpinPersistence::DayId() {
    static PersistedValue<int> value{"DAILY_SPIN_DAY_ID", 0};
    return value;
}

PersistedValue<Engine::DateTime>& DailySpinPersistence::LastSpinTime() {
    static PersistedValue<Engine::DateTime> value{"DAILY_SPIN_LAST_SPIN_TIME", Engine::DateTime::MinValue()};
    return value;
}

DailySpinConfig DailySpinManager::Config() {
    return RemoteConfigManager::GetJson<DailySpinConfig>(RemoteConfigManager::DAILY_SPIN_CONFIG).Usable();
}

bool DailySpinManager::ShouldOffer(Engine::DateTime now) {
    const DailySpinConfig config = Config();
    // Calendar dates are compared, not elapsed hours: a spin at 23:50 allows a new offer ten
    // minutes later. The MinValue default lets a player who has never spun pass this test.
    return config.Enabled && now.Date() > DailySpinPersistence::LastSpinTime().Value().Date() &&
           Persistence::TotalGamesCompleted().Value() >= config.MinCompletedGames;
}

void DailySpinManager::BeginOffer() {
    Increment(DailySpinPersistence::DayId());
}

void DailySpinManager::CloseUnspun() {
    DailySpinPersistence::DayId().Set(std::max(DailySpinPersistence::DayId().Value() - 1, 0));
}

DailySpinManager::Spin DailySpinManager::StartSpin(bool extraSpin, Engine::DateTime now) {
    const DailySpinConfig config = Config();
    const std::vector<int>& cycle = extraSpin ? config.ExtraSpinRewardsPerDay : config.RewardsPerDay;
    const int day = DailySpinPersistence::DayId().Value();
    // With the default cycle, day 7 reads index 6, which is 5000, and stops on slot 5; day 13
    // wraps to index 0, which is 2000, on slot 3.
    const int target = cycle[static_cast<std::size_t>(ZintTools::Util::Mod(day - 1, static_cast<int>(cycle.size())))];
    Spin spin;
    spin.SlotIndex = SlotFor(config, target);
    // The pay is read back from the slot, not taken from the cycle, so the coins match the amount
    // configured for the slot where the wheel stops.
    spin.Reward = config.RewardAmounts[static_cast<std::size_t>(spin.SlotIndex)];
    if (!extraSpin)
        DailySpinPersistence::LastSpinTime().Set(now);
    spin.Coins = CoinsManager::Add(std::max(0, spin.Reward), CoinIds::DAILY_SPIN, true);
    return spin;
}

int DailySpinManager::SlotFor(const DailySpinConfig& config, int amount) {
    for (std::size_t i = 0; i < config.RewardAmounts.size(); ++i)
        if (config.RewardAmounts[i] == amount)
            return static_cast<int>(i);
    return 0;
}

std::string DailySpinManager::FormatNumber(int num) {
    if (num > 999999)
        return std::to_string(static_cast<long long>(std::round(num / 1000000.0))) + "M";
    if (num < 1000)
        return std::to_string(num);
    return std::to_string(static_cast<long long>(std::round(num / 1000.0))) + "K";
}

} // namespace Zintworks::Duomino::DailySpin
