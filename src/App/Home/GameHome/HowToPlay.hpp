#pragma once
// The how-to-play dialog: a game's slides, paged with Prev and Next or by swiping, left with Play. Opening it marks
// the game's slides as shown. A slide may hold a video: a frame sequence that loops a stretch of itself while its
// slide is the current one.
//
// A game's slides template builds a HowToPlaySlides object whose direct children are the slides, laid side by side
// (BuildSlides does it from pictures and sentences). Main thread.

#include "App/Core/GameData.hpp"
#include "App/Core/GameSets.hpp"
#include "App/UI/Input/SwipeDetector.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/FrameSequence.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Systems/SafeEvent.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::HowToPlay {

// The slides object of a game: its slides are its direct children, in child order, gathered on first use.
class HowToPlaySlides final : public Engine::Component {
public:
    const std::vector<Engine::Ref<Engine::Node>>& Slides();
    int Count() { return static_cast<int>(Slides().size()); }

private:
    std::vector<Engine::Ref<Engine::Node>> slides_;
    bool gathered_ = false;
};

// Optional on a slide: told when the slide becomes current and when it stops being current.
class HowToPlaySlide final : public Engine::Component {
public:
    ZintTools::SafeEvent<HowToPlaySlide&> OnSlideSelected;
    ZintTools::SafeEvent<HowToPlaySlide&> OnSlideDeselected;
};

// The page dots: Circle is the first dot and the pattern of the others; FocusCircle marks the current page.
class HowToPlayPagination final : public Engine::Component {
public:
    static constexpr float MoveSeconds = 0.2f;
    Engine::Ref<Engine::Node> Circle;
    Engine::Ref<Engine::Node> FocusCircle;

    void Init(int numberOfPages);
    void SetFocus(int index, bool animate);
    int PageCount() const { return static_cast<int>(circles_.size()); }

private:
    std::vector<Engine::Ref<Engine::Node>> circles_;
};

// A video slide's player, on the image that shows the video. Sequence (found in the parents on first use) holds the
// frames; the video is ready once it has frames. While its slide is current it plays from StartTime and starts
// again there when it reaches StopTime or its last frame.
class HowToPlayVideoPlayer final : public Engine::Component {
public:
    double StartTime = 0;
    double StopTime = 1;
    Engine::Ref<Engine::Ui::FrameSequence> Sequence;
    Engine::Ref<HowToPlaySlide> Slide;
    Engine::Ref<Engine::Ui::ImageView> Image;

    void PlayAt(double startTime);
    bool IsActive() const { return active_; }
    bool IsPrepared() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void FindParts();
    void Selected();
    void Deselected();
    void Prepared();

    bool active_ = false;
    bool waitingForPrepare_ = false;
    std::int64_t lastFrame_ = -1;
    ZintTools::ListenerId selectedId_ = -1, deselectedId_ = -1;
};

class HowToPlayDialog final : public Engine::Component {
public:
    static constexpr float SlideSeconds = 0.2f;

    Engine::Ref<Engine::Ui::Popup> Popup; // the fade; input stops at Hide
    Engine::Ref<Engine::Node> SlidesParent;
    Engine::Ref<HowToPlayPagination> Pagination;
    Engine::Ref<Engine::Ui::Button> PrevButton, NextButton, PlayButton;
    Engine::Ref<SwipeDetector> Swipe;

    void Show(const GameData& gameData, std::function<void()> onHide = {});
    void Hide();
    void SetSlide(int index, bool animate);
    void Prev() { SetSlide(currentSlideIndex_ - 1, true); }
    void Next() { SetSlide(currentSlideIndex_ + 1, true); }
    void Play();

    int CurrentSlideIndex() const { return currentSlideIndex_; }
    int SlideCount() const;
    HowToPlaySlides* Slides() const { return slides_.Get(); }

    // Whether it waits unseen for the game's sets before it opens.
    bool Waiting() const { return waiting_; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void ShowNow();

    Engine::Ref<HowToPlaySlides> slides_;
    int currentSlideIndex_ = -1;
    const GameData* gameData_ = nullptr;
    std::function<void()> onHide_;
    bool hidden_ = false;
    bool waiting_ = false;
    GameSets sets_; // the game's home sets, which the slides draw from, while the dialog is open
};

// The dialog's template (AppConfig::HowToPlayDialogTemplate).
Engine::Node& BuildHowToPlayDialog(Engine::Node& parent);

// Opens the dialog for a game under `parent` (the scene's dialog parent when none). A game without slides opens
// nothing and runs `onHide` at once, so a start that waits for the dialog goes on.
HowToPlayDialog* Open(const GameData& gameData, std::function<void()> onHide = {}, Engine::Node* parent = nullptr);

// --- Slides for games -------------------------------------------------------------------------------------------
// The room a slide has in the dialog, in canvas units: the picture, and under it room for three lines of a sentence.
inline constexpr Engine::Vec2 SlideSize{760, 780};

struct VideoSpec {
    std::vector<std::string> Frames; // sprite names, in order
    float FramesPerSecond = 12;
    double StartTime = 0; // the looped stretch, in seconds
    double StopTime = 1;
};
// A video of the sprites <prefix>01 to <prefix><count> (two digits), looped whole.
VideoSpec Video(std::string_view prefix, int count, float framesPerSecond);

struct SlideSpec {
    std::string Picture; // a sprite; empty when the slide shows a video or is drawn by Draw
    VideoSpec Video;     // used when it has frames
    // Draws the slide's picture itself in the given node (SlideSize wide, PictureHeight tall); optional.
    std::function<void(Engine::Node& area)> Draw;
    std::string Sentence;
};
inline constexpr float PictureHeight = 560;

// A slides object with one slide per description, side by side, each a picture (or video) over one sentence.
Engine::Node& BuildSlides(Engine::Node& parent, const std::vector<SlideSpec>& slides);

} // namespace Zintworks::Duomino::HowToPlay
