#pragma once
// The persisted state of every customization value (unlocked, new, unlock time) and the rules for prices and
// unlocking. A value is addressed by its customization id and value id; in persisted keys they are joined by "_"
// (the specific id: POOL_CUE_GOLDEN). Every value is unlocked until something locks it: the first-launch set-up locks
// the pairs that "LOCKED_CUSTOMIZATIONS_CONFIG" names. Main thread.

#include "App/Core/CustomizationData.hpp"
#include "Engine/Core/DateTime.hpp"
#include "Systems/PersistedValue.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino {

class CustomizationsPersistence {
public:
    static inline const std::string CUSTOMIZATIONS_EXTRA_PERSISTENCE_FILE_PATH = "customizationsextras";

    struct Values {
        explicit Values(const std::string& specificId);
        PersistedValue<bool> IsUnlocked;             // specific id + "_IS_UNLOCKED", default true, default file
        PersistedValue<bool> IsNew;                  // specific id + "_IS_NEW", in the extras file
        PersistedValue<Engine::DateTime> UnlockTime; // specific id + "_UNLOCK_TIME", in the extras file
    };
    // Created on first request, then shared by every caller for the process.
    static Values& Get(std::string_view customizationId, std::string_view valueId);
    static Values& Get(std::string_view specificId);
    static std::string GetSpecificId(std::string_view customizationId, std::string_view valueId);
};

class CustomizationsManager {
public:
    // The first customization with that id over the registered games, in order; none when no game defines it.
    static const CustomizationData* FindCustomizationData(std::string_view customizationId);
    // The direct-buy price of a value: -1 when the customization is not direct-buy (or, by id, unknown); otherwise
    // its "CUSTOMIZATION_PRICES_CONFIG" row, 500 when there is none or it is negative.
    static int GetCustomizationPrice(const CustomizationData& customizationData, std::string_view valueId);
    static int GetCustomizationPrice(std::string_view customizationId, std::string_view valueId);
    // The price of one item-machine roll: the "ROLL_RANDOM" row; -1 when there is none.
    static int GetRollRandomPrice(std::string_view customizationId);
    // Unlocked, new, stamped with the local time; no coins are looked at or spent (buying spends before it).
    static bool UnlockCustomization(std::string_view customizationId, std::string_view valueId);
    static bool IsUnlocked(std::string_view customizationId, std::string_view valueId);
    // No value of the customization is new any more; nothing for an unknown customization.
    static void ClearIsNew(std::string_view customizationId);
    // "CUSTOMIZATION_UNLOCKED".
    static void LogCustomizationUnlockedEvent(std::string_view customizationId, std::string_view customizationValueId,
                                              int coinsBefore);
    // First-launch step: the pairs of "LOCKED_CUSTOMIZATIONS_CONFIG" are locked.
    static void LockDefaultCustomizations();

    // --- The option dialog's rules ----------------------------------------------------------------------------------
    // The values in the dialog's order: the persisted choice first, then the unlocked values, latest unlock first,
    // then the locked ones; equal values keep the customization's own order.
    static std::vector<const Customization*> SortForDialog(const CustomizationData& customizationData,
                                                           std::string_view persistedValueId);
    // The values the item machine may roll (locked, may be rewards), in the customization's order.
    static std::vector<std::string> GetRandomCandidates(const CustomizationData& customizationData);
    // Whether the dialog offers the roll: some value can be rolled and the roll has a price of 0 or more.
    static bool CanGetRandom(const CustomizationData& customizationData);

    enum class BuyResult { Bought, NotEnoughCoins, NotForSale, AlreadyUnlocked };
    // The dialog's Buy: pays the direct-buy price under "GET_CUSTOMIZATION_" + id and unlocks, or changes nothing.
    static BuyResult Buy(const CustomizationData& customizationData, std::string_view valueId);
};

} // namespace Zintworks::Duomino
