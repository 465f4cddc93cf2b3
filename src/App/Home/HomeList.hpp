#pragma once
// The home list: one vertical recycling list of rows. From the top: Quick Start and For You when remote
// configuration enables them, Play Again when it has games, the configured categories of the selected tab, and a
// share row. Each category row holds a sideways strip of thumbnails; a tap on an unlocked game opens its game home
// screen in the tab's mode, a locked one opens the unlock dialog, a special mode runs its starter. A drag that is
// mostly sideways moves only the strip under it, any other drag only the list.
//
// The rows, their thumbnails and the strips are built in code (HomeListItem::Build) and recycled by the list; the
// row data stays here and the items look it up by index. Main thread; everything lives and dies with the home scene,
// except the two process-wide statics named below.

#include "App/Core/GameData.hpp"
#include "App/UI/Widgets/InfiniteScrollList.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

// The resolved content of a row.
struct HomeListCategoryData {
    std::string CategoryName;
    std::string CategoryIcon; // a sprite name; empty: no icon
    std::string CategoryNameColorOverride;
    std::vector<const GameData*> Games;
    std::vector<const SpecialGameModeData*> SpecialGameModes;
};

// A set of categories a screen may carry; the tabs build theirs from remote configuration.
struct HomeListCategories {
    std::vector<HomeListCategoryData> Categories;
};

// Gives a thumbnail's face its press: down by 14 units on press, back to the rest position on release. The rest
// position is taken once, so a second finger or a press during the return never leaves it displaced.
struct ThumbPress {
    Engine::Ref<Engine::Node> Target;
    bool HasRest = false;
    Engine::Vec3 Rest{0};
    void Down();
    void Up();
    void Reset();
};

// What both kinds of thumbnail share: the picture, title and accent, the button, and the face's press.
class ThumbButton : public Engine::Component,
                    public Engine::Ui::PointerDownHandler,
                    public Engine::Ui::PointerUpHandler {
public:
    Engine::Ref<Engine::Ui::ImageView> Thumbnail;
    Engine::Ref<Engine::Ui::TextView> Title;
    Engine::Ref<Engine::Node> ButtonBackground;
    Engine::Ref<Engine::Ui::ImageView> Accent;
    Engine::Ref<Engine::Ui::ImageView> AccentLip;
    Engine::Ref<Engine::Ui::Button> Button;

    virtual void OnButtonClicked() = 0;
    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;

protected:
    void OnCreate() override;
    // The title's size comes from the thumbnails' remote document.
    void OnStart() override;
    void OnDisable() override;
    // Shows the sprite of that name, or no picture when the sets have none.
    void SetPicture(const std::string& sprite);
    // The accent and its darker lip.
    void SetAccent(Engine::Color accent);

private:
    ThumbPress press_;
};

class GameThumb final : public ThumbButton {
public:
    Engine::Color DarkTitleColor = Engine::Ui::Theme::Ink;
    Engine::Color LightTitleColor = Engine::Ui::Theme::Light;
    Engine::Ref<Engine::Node> LockedContent;
    Engine::Ref<Engine::Node> Price; // where the price tag goes
    Engine::Ref<Engine::Node> ComingSoonContent;
    Engine::Ref<Engine::Node> LeagueBanner;
    std::function<void(GameThumb&)> OnClick;
    std::string CategoryName;
    const GameData* Game() const { return gameData_; }

    // Process-wide: the league badges show in the leagues tab only.
    static inline bool ShowLeagueBadges = true;

    void SetGameData(const GameData& gameData);
    void UpdateLockedContent();
    void OnGameUnlocked(const std::string& gameId);
    void OnButtonClicked() override;
    bool IsLeagueBadgeShown() const;
    int ShownPrice() const { return shownPrice_; }

    // A game thumbnail, `size` units with its lip, under `parent`.
    static GameThumb& Build(Engine::Node& parent, Engine::Vec2 size);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    void StopListening();
    void UpdateLeagueBanner();

    const GameData* gameData_ = nullptr;
    int unlockListener_ = 0;
    bool listening_ = false;
    int shownPrice_ = -2;
};

class SpecialGameModeThumb final : public ThumbButton {
public:
    std::function<void(SpecialGameModeThumb&)> OnClick;
    const SpecialGameModeData* Data() const { return data_; }

    void SetSpecialGameModeData(const SpecialGameModeData& data);
    void OnButtonClicked() override;

    static SpecialGameModeThumb& Build(Engine::Node& parent, Engine::Vec2 size);

private:
    const SpecialGameModeData* data_ = nullptr;
};

// On a row's strip, beside the strip's own scroll view: until the finger has moved 0.03 world units both the strip
// and the list follow it; then a mostly sideways drag keeps only the strip and any other only the list.
class GameThumbsList final : public Engine::Component,
                             public Engine::Ui::InitializeDragHandler,
                             public Engine::Ui::BeginDragHandler,
                             public Engine::Ui::DragHandler,
                             public Engine::Ui::EndDragHandler {
public:
    static constexpr float ChooseDistance = 0.03f;

    // A press stops the list and the strip where they are, as on a phone; a press that catches either of them moving
    // is only a catch, and the thumbnail under it does not open.
    void OnInitializeDrag(Engine::Ui::PointerEvent& event) override;
    void OnBeginDrag(Engine::Ui::PointerEvent& event) override;
    void OnDrag(Engine::Ui::PointerEvent& event) override;
    void OnEndDrag(Engine::Ui::PointerEvent& event) override;
    bool CanChooseScrollTarget(Engine::Vec3 beginDragPosition, Engine::Vec3 currentDragPosition) const;
    static bool ShouldScrollThisRect(Engine::Vec3 beginDragPosition, Engine::Vec3 currentDragPosition);
    bool IsTargetChosen() const { return scrollTargetChosen_; }
    bool ScrollsThisRect() const { return scrollThisRect_; }

private:
    Engine::Ui::ScrollView* Own();
    Engine::Ui::ScrollView* Parent();

    Engine::Ref<Engine::Ui::ScrollView> own_;
    Engine::Ref<Engine::Ui::ScrollView> parent_;
    bool scrollTargetChosen_ = false;
    bool scrollThisRect_ = false;
    Engine::Vec3 beginDragPosition_{0};
};

// A row keeps its strip as wide as itself at every layout pass: a row made before the screen's first layout (a home
// rebuilt on the way back from a match) is only then given its width.
class HomeListItem final : public InfiniteScroll::InfiniteScrollItem, public Engine::Ui::LayoutController {
public:
    enum class ItemType : std::int32_t { Category = 0, ShareGame = 1, SmallCategory = 2 };

    Engine::Ref<Engine::Node> CategoryItemTypeContent;
    Engine::Ref<Engine::Node> ShareGameItemTypeContent;
    Engine::Ref<Engine::Ui::ImageView> CategoryIconImage;
    Engine::Ref<Engine::Ui::TextView> CategoryNameLabel;
    Engine::Ref<Engine::Ui::ScrollView> GameThumbsScrollRect;
    Engine::Ref<Engine::Node> GameThumbsParent;
    Engine::Ref<Engine::Ui::Button> ShareGameButton;
    std::function<void(HomeListItem&, int)> OnItemSetIndex;
    std::function<void(GameThumb&)> OnThumbClicked; // spare: the list leaves it unset
    std::function<void(HomeListItem&, float)> OnGameThumbsListScrolled;
    const HomeListCategoryData* CategoryData() const { return categoryData_; }
    ItemType Type() const { return type_; }

    static constexpr float CategoryTitleSize = 55;
    static constexpr float SmallCategoryTitleSize = 48;
    static constexpr float SmallCategoryScale = 0.655f;
    // How much of the next thumbnail a row shows past its whole ones, as a part of a thumbnail's width: the designed
    // size stands while the part is within MinPeek..MaxPeek, else the thumbnails shrink until FitPeek of it shows.
    static constexpr float MinPeek = 0.2f, MaxPeek = 0.8f, FitPeek = 0.3f;
    // The scale of a strip's thumbnails for `room` units of strip at their designed size, from the first
    // thumbnail's left edge to the row's right edge: 1, or less to show part of the next thumbnail.
    static float ThumbFit(float room);

    void SetListItemType(ItemType type);
    void SetCategoryData(const HomeListCategoryData& categoryData, std::function<void(GameThumb&)> onThumbClicked,
                         std::function<void(SpecialGameModeThumb&)> onSpecialGameModeThumbClicked);
    void ScrollToGame(const GameData& gameData);
    void SetGameThumbsListScrollValue(float value);
    void SetItemIndex(int index) override;
    void OnShareGameButtonClicked();
    void Arrange(Engine::Ui::Axis axis, Engine::Ui::Rect& self, std::span<Engine::Ui::Rect* const> children) override;

    const std::vector<Engine::Ref<GameThumb>>& GameThumbs() const { return gameThumbs_; }
    const std::vector<Engine::Ref<SpecialGameModeThumb>>& SpecialThumbs() const { return specialThumbs_; }

    // One row under `parent` (the list's content), `width` units across.
    static HomeListItem& Build(Engine::Node& parent, float width);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The strip across `width`, the row's width, at the strip's scale.
    void FitStrip(float width);

    const HomeListCategoryData* categoryData_ = nullptr;
    ItemType type_ = ItemType::Category;
    std::vector<Engine::Ref<GameThumb>> gameThumbs_;
    std::vector<Engine::Ref<SpecialGameModeThumb>> specialThumbs_;
    Engine::Color titleTemplateColor_ = Engine::Ui::Theme::Ink;
    int stripListener_ = 0;
    Engine::Ref<Engine::Ui::ScrollView> listenedStrip_;
};

class HomeList final : public Engine::Component {
public:
    struct ListDataItem {
        HomeListItem::ItemType Type = HomeListItem::ItemType::Category;
        HomeListCategoryData CategoryData;
        float GameThumbsListScrollValue = 0;
    };

    static constexpr float SmallRowSize = 490;
    static constexpr float RowSize = 690;

    Engine::Ref<InfiniteScroll::InfiniteScrollList> List;
    GameMode SelectedGameMode = GameMode::Standard2Player;
    // Process-wide: the category of the thumbnail last opened.
    static inline std::string LastSelectedCategoryName;

    void UpdateList(const std::vector<HomeListCategoryData>& categoriesData);
    void ScrollToGame(const std::string& categoryName, const GameData& gameData);
    void OnItemSetIndex(HomeListItem& item, int index);
    void OnGameThumbsListScrolled(HomeListItem& item, float scrollValue);
    void OnGameThumbClicked(GameThumb& gameThumb);
    void OnSpecialGameModeThumbClicked(SpecialGameModeThumb& specialGameModeThumb);
    static void LogGameSelected(const std::string& gameId);
    // Opens the game's how-to-play first when it is due (the remote switch, the game never shown it, and it has
    // slides); otherwise runs the callback at once.
    static void ShowHowToPlayIfNeeded(const GameData& gameData, std::function<void()> startGameCallback);

    const std::vector<ListDataItem>& Rows() const { return rows_; }
    // Units per second above which a press on the list or a strip is a catch of the moving list, not a tap.
    static constexpr float CatchSpeed = 250;
    // The latest press caught the list or a strip moving (its tap opens nothing); every press sets it anew.
    void SetPressCaughtMotion(bool caught) { pressCaughtMotion_ = caught; }
    // The recycled item now showing row `index`, if any.
    HomeListItem* ItemShowing(int index) const;
    // Taps the thumbnail under the first touch that ends in this frame, if any (the onboarding's frame passes on the
    // tap it takes).
    void TapThumbAt(const std::vector<Engine::Touch>& touches);

protected:
    void OnStart() override;

private:
    // Whether a thumbnail's click is a real tap; takes back a catch once.
    bool TakeTap();

    std::vector<ListDataItem> rows_;
    bool pressCaughtMotion_ = false;
};

} // namespace Zintworks::Duomino
