/*
 * Builds and runs the paged slides dialog that can stand between a press on Play and the match.
 * Open creates the dialog from its template and calls Show, which opens it at once or leaves that
 * to OnLateFrame when the game's sets are not ready. ShowNow builds the slides, sets up the dots
 * and selects slide 0. From then on SetSlide is the one place where the current slide changes: it
 * moves the row and the dot, and fires the slide events that start and pause the video players.
 * Play closes the dialog and then runs the caller's continuation.
 */
#include "App/Home/GameHome/HowToPlay.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"

#include <fmt/format.h>

namespace Zintworks::Duomino::HowToPlay {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

// --- Slides -------------------------------------------------------------------------------------------------------

const std::vector<Ref<Node>>& HowToPlaySlides::Slides() {
    // The flag, not an empty list, marks the work as done, so a row without children is not
    // scanned again. Children added after the first call are not seen, so the row must be complete
    // before anyone asks for its count.
    if (!gathered_) {
        gathered_ = true;
        for (int i = 0; i < GetNode().ChildCount(); ++i)
            slides_.emplace_back(GetNode().Child(i));
    }
    return slides_;
}

// --- Pagination ---------------------------------------------------------------------------------------------------

void HowToPlayPagination::Init(int numberOfPages) {
    circles_.clear();
    if (!Circle)
        return;
    // Circle itself stands for page 0, so four pages need three copies, for i = 1 to 3. The list
    // index is the page index that SetFocus takes.
    circles_.emplace_back(*Circle);
    for (int i = 1; i < numberOfPages; ++i) {
        Wiring wiring;
        Node& copy = GameHome::Element(GetNode(), "Circle");
        Ui::Rect& rect = Ui::RectOf(copy);
        rect.SetSize(Ui::RectOf(*Circle).Size());
        if (auto* image = Circle->Get<Ui::ImageView>()) {
            auto& view = copy.Add<Ui::ImageView>();
            view.Sprite = image->Sprite;
            view.Tint = image->Tint;
            view.HitTarget = false;
        }
        circles_.emplace_back(copy);
    }
    Circle->SetActive(numberOfPages > 0);
    if (FocusCircle) {
        FocusCircle->SetActive(numberOfPages > 0);
        // The copies were just added behind it in the child order; moving it to the end keeps it
        // drawn over them.
        FocusCircle->SetAsLastSibling();
    }
    // The dots must have their final places before SetFocus reads a world position from one of
    // them.
    Ui::Layout::Force(GetNode());
    SetFocus(0, false);
}

void HowToPlayPagination::SetFocus(int index, bool animate) {
    if (!FocusCircle || index < 0 || index >= PageCount() || !circles_[static_cast<std::size_t>(index)])
        return;
    const Vec3 to = circles_[static_cast<std::size_t>(index)]->WorldPosition();
    // A move still running would go on pulling the marker towards the earlier dot.
    Tweens::Kill(*FocusCircle);
    if (animate)
        Tweens::Move(*FocusCircle, to, MoveSeconds).Ease(Ease::OutSine);
    else
        FocusCircle->SetWorldPosition(to);
}

// --- Video slides -------------------------------------------------------------------------------------------------

void HowToPlayVideoPlayer::FindParts() {
    // Fills only the references left empty, so parts assigned by a template are kept. In the tree
    // from BuildSlides the image and the sequence are on the player's own node, and the slide is
    // two levels above it.
    if (!Sequence)
        if (auto* found = GetInParents<Ui::FrameSequence>(true))
            Sequence = *found;
    if (!Slide)
        if (auto* found = GetInParents<HowToPlaySlide>(true))
            Slide = *found;
    if (!Image)
        if (auto* found = Get<Ui::ImageView>())
            Image = *found;
}

void HowToPlayVideoPlayer::OnCreate() {
    // Has to run first: the sequence settings and the two listeners below depend on the parts it
    // finds.
    FindParts();
    if (Sequence) {
        // Played only while its slide is current, and looped here over the stretch rather than whole.
        Sequence->PlayOnEnable = false;
        Sequence->Loop = false;
    }
    if (Slide) {
        // The listeners hold a Ref and test it, so an event that arrives after this component is
        // gone does nothing. The ids are kept for OnDestroy to remove these two listeners.
        Ref<HowToPlayVideoPlayer> self(this);
        selectedId_ = Slide->OnSlideSelected.Add([self](HowToPlaySlide&) {
            if (self)
                self->Selected();
        });
        deselectedId_ = Slide->OnSlideDeselected.Add([self](HowToPlaySlide&) {
            if (self)
                self->Deselected();
        });
    }
}

void HowToPlayVideoPlayer::OnStart() {
    // Set again here, so that values given to the sequence between creation and start do not last.
    if (Sequence) {
        Sequence->PlayOnEnable = false;
        Sequence->Loop = false;
    }
}

void HowToPlayVideoPlayer::OnDestroy() {
    if (Slide) {
        Slide->OnSlideSelected.Remove(selectedId_);
        Slide->OnSlideDeselected.Remove(deselectedId_);
    }
}

bool HowToPlayVideoPlayer::IsPrepared() const {
    return Sequence && Sequence->Count() > 0;
}

void HowToPlayVideoPlayer::Selected() {
    Log::Info("Setting video to {}", StartTime);
    // With frames present the video starts now. Without them the image is made clear and OnFrame
    // watches for the frames, then calls Prepared, which restores the tint and starts playing.
    if (IsPrepared()) {
        PlayAt(StartTime);
    } else {
        if (Image)
            Image->Tint = Colors::Clear;
        waitingForPrepare_ = true;
    }
    // Set in both cases, because OnFrame returns at once for an inactive player and would never
    // notice that the awaited frames have come.
    active_ = true;
}

void HowToPlayVideoPlayer::Prepared() {
    waitingForPrepare_ = false;
    if (Image)
        Image->Tint = Colors::White;
    PlayAt(StartTime);
}

void HowToPlayVideoPlayer::Deselected() {
    Log::Info("Pausing video");
    if (Sequence)
        Sequence->Pause();
    // Ends the wait too, so frames that come later do not start a video on a slide that is no
    // longer current.
    waitingForPrepare_ = false;
    active_ = false;
}

void HowToPlayVideoPlayer::PlayAt(double startTime) {
    if (!Sequence)
        return;
    Sequence->Seek(static_cast<float>(startTime));
    Sequence->Play();
    // Sought again after Play, so playback begins at startTime even if Play itself changes the
    // position.
    Sequence->Seek(static_cast<float>(startTime));
}

void HowToPlayVideoPlayer::OnFrame() {
    if (!active_)
        return;
    if (waitingForPrepare_) {
        if (IsPrepared())
            Prepared();
        return;
    }
    if (!IsPrepared())
        return;
    const std::int64_t frame = Sequence->CurrentFrame();
    // Looping is off, so a StopTime beyond the sequence would not be reached; the last frame
    // therefore counts as an end as well. For example, 24 frames at 12 a second from Video give a
    // StopTime of 2 and a last index of 23, and whichever is met first ends the round.
    const bool ended = Sequence->Seconds() >= StopTime || frame >= Sequence->Count() - 1;
    // Restarts once per frame index, not on every update that still reports the same frame. A
    // video of one frame is at its end from the beginning: it restarts once, as lastFrame_ is -1,
    // and then rests on frame 0.
    if (ended && frame != lastFrame_) {
        Sequence->Pause();
        PlayAt(StartTime);
    }
    lastFrame_ = frame;
}

// --- Dialog -------------------------------------------------------------------------------------------------------

void HowToPlayDialog::OnCreate() {
    Ref<HowToPlayDialog> self(this);
    if (PrevButton)
        PrevButton->OnClick = [self] {
            if (self)
                self->Prev();
        };
    if (NextButton)
        NextButton->OnClick = [self] {
            if (self)
                self->Next();
        };
    if (PlayButton)
        PlayButton->OnClick = [self] {
            if (self)
                self->Play();
        };
    if (Swipe) {
        // Slides follow each other to the right, so a drag to the left brings in the next one. The
        // swipe handlers test hidden_ themselves because Next and Prev do not.
        Swipe->OnSwipeLeft = [self] {
            if (self && !self->hidden_)
                self->Next();
        };
        Swipe->OnSwipeRight = [self] {
            if (self && !self->hidden_)
                self->Prev();
        };
    }
}

int HowToPlayDialog::SlideCount() const {
    // Zero until ShowNow has built the slides, which makes SetSlide refuse every index before
    // that.
    return slides_ ? slides_->Count() : 0;
}

void HowToPlayDialog::Show(const GameData& gameData, std::function<void()> onHide) {
    // Kept as a pointer, not a copy, so the game's data must outlive the dialog.
    gameData_ = &gameData;
    onHide_ = std::move(onHide);
    // Recorded on the request to show, before the sets are ready and however few slides the player
    // then looks at.
    GamesPersistence::Get(gameData.Id).HowToPlayDisplayed.Set(true);
    // Loaded already where the game's home or match is open, and the dialog opens at once. Elsewhere (the random game,
    // the tournament) the sets are read on a background task while the dialog waits unseen, taking the touches so
    // that nothing behind it is pressed twice, and it opens in the frame after they are there.
    sets_.Hold(gameData, true);
    if (sets_.Ready()) {
        ShowNow();
        return;
    }
    waiting_ = true;
    Ui::Group& group = GetNode().GetOrAdd<Ui::Group>();
    group.Alpha = 0;
    group.Interactable = false;
    group.BlocksTouches = true;
}

void HowToPlayDialog::OnLateFrame() {
    if (waiting_ && sets_.Ready()) {
        // Cleared first, so the dialog opens once. Hide clears it as well, so a dialog closed
        // during the wait does not open afterwards.
        waiting_ = false;
        ShowNow();
    }
}

void HowToPlayDialog::ShowNow() {
    const GameData& gameData = *gameData_;
    // The template is built only here, once the sets are ready, because the slides draw from them.
    // A root that lacks the slides component is given one, and its direct children then count as
    // the slides.
    if (const NodeTemplate& slidesTemplate = gameData.GetHowToPlaySlides(); slidesTemplate && SlidesParent) {
        Node& slidesRoot = GameHome::Create(*SlidesParent, slidesTemplate);
        HowToPlaySlides* slides = slidesRoot.Get<HowToPlaySlides>();
        if (!slides)
            slides = &slidesRoot.Add<HowToPlaySlides>();
        slides_ = *slides;
    }
    if (Pagination)
        Pagination->Init(SlideCount());
    // SetSlide reads the places of slides and dots, so the layout is brought up to date before it,
    // after everything has been added.
    Ui::Layout::Force();
    SetSlide(0, false);
    if (Popup)
        Popup->Show();
    GameHome::LogGameEvent("HOW_TO_PLAY_DIALOG_SHOW", gameData.Id);
}

void HowToPlayDialog::SetSlide(int index, bool animate) {
    // This check is what stops paging at both ends: Prev on slide 0 asks for -1, and Next on the
    // last of three slides asks for 3. Swipes rely on it, since hiding an arrow does not stop
    // them.
    if (!slides_ || index < 0 || index >= SlideCount())
        return;
    const auto& slides = slides_->Slides();
    // The old slide is told before the new one. If both are the same slide, its video is paused
    // and then started again; the other order would leave it paused. On the first call the index
    // is -1 and nobody is told.
    if (currentSlideIndex_ >= 0 && currentSlideIndex_ < SlideCount())
        if (Node* current = slides[static_cast<std::size_t>(currentSlideIndex_)].Get())
            if (auto* slide = current->Get<HowToPlaySlide>())
                slide->OnSlideDeselected.Invoke(*slide);
    currentSlideIndex_ = index;

    Node* next = slides[static_cast<std::size_t>(index)].Get();
    Node& slidesNode = slides_->GetNode();
    if (next) {
        // The row moves opposite to the slide's own place in it: the third slide from BuildSlides
        // lies at x = 2 * 760 = 1520, so the row goes to -1520. The row's depth is kept.
        const Vec3 to(-Vec2(next->LocalPosition()), slidesNode.LocalPosition().z);
        // Quick presses can arrive in the middle of a move, and two tweens would then fight over
        // the row.
        Tweens::Kill(slidesNode);
        if (animate) {
            Tweens::LocalMove(slidesNode, to, SlideSeconds).Ease(Ease::OutSine);
            GameHome::PlaySwoosh();
        } else
            slidesNode.SetLocalPosition(to);
    }
    // Takes the same 0.2 seconds and easing as the row, so the marker and the slide arrive
    // together.
    if (Pagination)
        Pagination->SetFocus(index, animate);
    // Slide 0 has no Prev and the last slide no Next; with a single slide both are off.
    if (PrevButton)
        PrevButton->GetNode().SetActive(index > 0);
    if (NextButton)
        NextButton->GetNode().SetActive(index < SlideCount() - 1);
    if (next)
        if (auto* slide = next->Get<HowToPlaySlide>())
            slide->OnSlideSelected.Invoke(*slide);
}

void HowToPlayDialog::Play() {
    // A second press during the fade must not run the continuation again.
    if (hidden_)
        return;
    GameHome::PlayClick();
    Hide();
    if (onHide_) {
        // The function is moved to a local first, because the call may open another screen or
        // destroy this dialog, and the running function must not live in a member that goes away.
        // Only Play runs it; Hide on its own drops no hint to the caller.
        auto call = std::move(onHide_);
        onHide_ = nullptr;
        call();
    }
}

void HowToPlayDialog::Hide() {
    if (hidden_)
        return;
    // Set before anything else, so a repeated Hide neither fades nor logs a second time.
    hidden_ = true;
    waiting_ = false;
    if (Swipe)
        Swipe->SetEnabled(false);
    // With a popup, closing is left to its fade; without one there is nothing to wait for and the
    // node is destroyed here.
    if (Popup)
        Popup->Hide();
    else
        GetNode().Destroy();
    if (gameData_)
        GameHome::LogGameEvent("HOW_TO_PLAY_DIALOG_HIDE", gameData_->Id);
}

namespace {

Node& Dot(Node& parent, const char* name, float size, Color tint) {
    Node& dot = GameHome::Element(parent, name);
    Ui::RectOf(dot).SetSize({size, size});
    auto& element = dot.Add<Ui::LayoutElement>();
    // Repeats the rect's size as the preferred size, so the row's stack layout gives the dot the
    // same room.
    element.PreferredWidth = element.PreferredHeight = size;
    auto& image = dot.Add<Ui::ImageView>();
    image.SetSprite(Assets::Sprite("Dot"));
    image.Tint = tint;
    image.HitTarget = false;
    return dot;
}

} // namespace

Node& BuildHowToPlayDialog(Node& parent) {
    // Covers the whole build, as the dialog's OnCreate hooks up the buttons and the swipe from
    // fields that are assigned only at the end.
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("HowToPlayDialog");
    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Header = "HOW TO PLAY", .HeaderStyle = Style::Blue});

    // The slides' window, with the page arrows over its edges.
    Node& area = GameHome::Element(card, "SlidesArea");
    Ui::RectOf(area).SetSize(SlideSize);
    auto& areaElement = area.Add<Ui::LayoutElement>();
    areaElement.PreferredWidth = SlideSize.x;
    areaElement.PreferredHeight = SlideSize.y;
    area.Add<Ui::HitArea>();
    Node& slidesParent = GameHome::Element(area, "SlidesParent");
    Ui::RectOf(slidesParent).Fill();
    // The clip hides the neighbouring slides of the row. It sits on this inner node and not on the
    // area, so the arrows, which are children of the area and reach over its edges, are not cut.
    slidesParent.Add<Ui::ClipArea>();

    Ui::Button& prev = Ui::IconButton(area, "IconBack", Style::Paper);
    prev.GetNode().SetName("PrevButton");
    Ui::Place(prev.GetNode(), Ui::Anchor::Left, {-64, 40});
    Ui::Button& next = Ui::IconButton(area, "IconNext", Style::Paper);
    next.GetNode().SetName("NextButton");
    Ui::Place(next.GetNode(), Ui::Anchor::Right, {64, 40});

    Node& pagination = GameHome::Element(card, "Pagination");
    auto& stack = pagination.Add<Ui::StackLayout>();
    stack.Direction = Ui::Axis::X;
    stack.Spacing = 26;
    stack.Alignment = Ui::Align::Center;
    auto& fit = pagination.Add<Ui::FitContent>();
    fit.Width = Ui::Fit::Preferred;
    fit.Height = Ui::Fit::Preferred;
    Node& circle = Dot(pagination, "Circle", 30, Theme::Sand);
    Node& focus = Dot(pagination, "FocusCircle", 38, Theme::PrimaryAction.Face);
    // The marker is moved over the dots by SetFocus, so it must take no place of its own in the
    // stack.
    focus.Get<Ui::LayoutElement>()->IgnoreLayout = true;
    auto& pages = pagination.Add<HowToPlayPagination>();
    pages.Circle = circle;
    pages.FocusCircle = focus;

    Ui::Button& play = Ui::TextButton(card, "Play", Style::Primary, {.Width = 520, .Icon = "IconPlay"});
    play.GetNode().SetName("PlayButton");

    auto& swipe = dialog.Add<SwipeDetector>();
    swipe.SwipeArea = Ui::RectOf(area);
    swipe.OnlyOneInvocationPerSwipe = true;

    auto& component = dialog.Add<HowToPlayDialog>();
    // Dereferenced without a test: Ui::Dialog has to put a Popup on the node it returns.
    component.Popup = *dialog.Get<Ui::Popup>();
    component.SlidesParent = slidesParent;
    component.Pagination = pages;
    component.PrevButton = prev;
    component.NextButton = next;
    component.PlayButton = play;
    component.Swipe = swipe;
    return dialog;
}

HowToPlayDialog* Open(const GameData& gameData, std::function<void()> onHide, Node* parent) {
    const NodeTemplate& dialogTemplate = AppConfig::Instance().HowToPlayDialogTemplate;
    // A null result means that no dialog is up and that onHide, if given, has already run. Callers
    // must not run the continuation again themselves.
    if (!gameData.HasHowToPlaySlides() || !dialogTemplate) {
        if (!dialogTemplate)
            Log::Warning("How to play: no dialog template; {} goes on without it.", gameData.Id);
        // Calling an empty std::function throws, and onHide is empty by default.
        if (onHide)
            onHide();
        return nullptr;
    }
    if (!parent)
        parent = &GameHome::DialogParent();
    Node& root = GameHome::Create(*parent, dialogTemplate);
    auto* dialog = root.Get<HowToPlayDialog>();
    if (!dialog) {
        Log::Error("How to play: the template has no dialog.");
        // A half-usable root would stay on screen with nothing to close it, so it is removed
        // before the start goes on.
        root.Destroy();
        if (onHide)
            onHide();
        return nullptr;
    }
    dialog->Show(gameData, std::move(onHide));
    return dialog;
}

// --- Slides for games ---------------------------------------------------------------------------------------------

VideoSpec Video(std::string_view prefix, int count, float framesPerSecond) {
    VideoSpec video;
    // Frame names count from 1: prefix "Move" with 24 frames gives Move01 to Move24. At 12 frames
    // a second the stop time below is 24 / 12 = 2 seconds, and a rate of 0 gives 0 instead of a
    // division by zero.
    for (int frame = 1; frame <= count; ++frame)
        video.Frames.push_back(fmt::format("{}{:02}", prefix, frame));
    video.FramesPerSecond = framesPerSecond;
    video.StartTime = 0;
    video.StopTime = framesPerSecond > 0 ? count / framesPerSecond : 0;
    return video;
}

Node& BuildSlides(Node& parent, const std::vector<SlideSpec>& specs) {
    Wiring wiring;
    Node& root = GameHome::Element(parent, "Slides");
    GameHome::Place(root, Ui::Anchor::Center, SlideSize);
    root.Add<HowToPlaySlides>();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const SlideSpec& spec = specs[i];
        Node& slide = GameHome::Element(root, "Slide" + std::to_string(i + 1));
        // Slides lie at x = 0, 760, 1520 and so on, from the row's centre, so the first one fills
        // the window while the row is at 0. SetSlide depends on these places.
        GameHome::Place(slide, Ui::Anchor::Center, SlideSize, {static_cast<float>(i) * SlideSize.x, 0});
        slide.Add<HowToPlaySlide>();

        Node& area = GameHome::Element(slide, "Picture");
        GameHome::Place(area, Ui::Anchor::Top, {SlideSize.x - 40, PictureHeight});
        auto& well = area.Add<Ui::ImageView>();
        well.SetSprite(Assets::Sprite("CardFace"));
        well.Tint = Theme::Sand;
        well.HitTarget = false;
        // Frames win over a picture when a description has both. With neither, the well stays
        // empty unless Draw fills it.
        if (!spec.Video.Frames.empty()) {
            Node& video = GameHome::Element(area, "Video");
            Ui::RectOf(video).Fill(Ui::Edges::All(20));
            auto& image = video.Add<Ui::ImageView>();
            image.PreserveAspect = true;
            image.HitTarget = false;
            auto& sequence = video.Add<Ui::FrameSequence>();
            for (const std::string& frame : spec.Video.Frames)
                sequence.AddFrame(frame);
            sequence.FramesPerSecond = spec.Video.FramesPerSecond;
            auto& player = video.Add<HowToPlayVideoPlayer>();
            // The player finds its sequence, slide and image itself in FindParts, so only the
            // stretch is given here.
            player.StartTime = spec.Video.StartTime;
            player.StopTime = spec.Video.StopTime;
        } else if (!spec.Picture.empty()) {
            Node& picture = GameHome::Element(area, "Image");
            Ui::RectOf(picture).Fill(Ui::Edges::All(20));
            auto& image = picture.Add<Ui::ImageView>();
            image.SetSprite(Ui::Picture(std::string_view(spec.Picture)));
            image.PreserveAspect = true;
            image.HitTarget = false;
        }
        // Independent of the choice above, so a drawing can also lie over a picture or a video.
        // Its node is the well less 20 on each side: 760 - 40 - 40 = 680 wide and 560 - 40 = 520
        // tall.
        if (spec.Draw) {
            Node& drawn = GameHome::Element(area, "Drawn");
            Ui::RectOf(drawn).Fill(Ui::Edges::All(20));
            spec.Draw(drawn);
        }

        Node& sentence = GameHome::Element(slide, "Sentence");
        // The box takes what the picture leaves: 780 - 560 - 30 = 190 units tall, with the 30 as
        // the gap between them.
        GameHome::Place(sentence, Ui::Anchor::Bottom, {SlideSize.x - 40, SlideSize.y - PictureHeight - 30});
        auto& text = sentence.Add<Ui::TextView>();
        text.SetFont(Theme::TextFont);
        text.SetText(spec.Sentence);
        text.Settings.Size = Theme::Type::Body;
        // A longer sentence takes a smaller size rather than run out of its box.
        text.Settings.AutoSize = true;
        text.Settings.MaxSize = Theme::Type::Body;
        text.Settings.MinSize = Theme::Type::Small;
        text.Settings.Align = TextAlign::Center;
        text.Settings.VerticalAlign = TextVerticalAlign::Middle;
        text.Tint = Theme::Ink;
    }
    return root;
}

} // namespace Zintworks::Duomino::HowToPlay
