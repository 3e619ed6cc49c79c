#pragma once

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "ui/kit/UIScreen.h"

#include <vector>

namespace bs {

class GameObject;
class Image;
class RectTransform;
class Scene;
class UIScrollRectSnapScroll;
struct ScreenDef;
struct UIDef;

/// The look of a page marker.
struct TutorialPageIndexData {
    Sprite sprite;
    Color color = Color::white();
    Vector2 scale{1.0f, 1.0f};
};

/// The paged help shown over play when a run starts: one page a lesson, a marker per page, and
/// each page's animators playing only while it is the current one. Play stands still while it
/// is up.
class UITutorial final : public UIScreen {
public:
    static constexpr UIType kType = UIType::Tutorial;
    enum class DisplayType { FirstLaunch, Always };
    UITutorial() : UIScreen(kType) {}

    // Settings, made by the layout before creation.
    bool tutorialEnabled = true;
    DisplayType displayType = DisplayType::FirstLaunch;
    TutorialPageIndexData tutorialPageIndexData;
    TutorialPageIndexData selectedTutorialPageIndexData;
    struct Parts {
        RectTransform* tutorialPageContainer = nullptr;
        /// Its first child is the marker; the template makes the copies for the other pages.
        RectTransform* tutorialPageIndexContainer = nullptr;
        Template tutorialPageIndexTemplate;
        GameObject* previousTutorialPageButtonObject = nullptr;
        GameObject* nextTutorialPageButtonObject = nullptr;
        UIScrollRectSnapScroll* tutorialPageUIScrollRectSnapScroll = nullptr;
    };
    void SetParts(Parts parts);

    void OnCreate() override;

    /// Opens the tutorial if it is due (the HUD calls it as a run starts).
    void DisplayTutorial();
    void FirstTutorialPage();
    void NextTutorialPage();
    void PreviousTutorialPage();
    void SetupTutorial();
    void StartAnimationsCurrentTutorialPage();
    void StopAllTutorialPageAnimations();

    int CurrentTutorialPageIndex() const { return currentTutorialPageIndex_; }
    int MaxTutorialPages() const { return maxTutorialPages_; }
    const std::vector<Handle<GameObject>>& TutorialPageList() const { return tutorialPageList_; }
    const std::vector<Handle<Image>>& TutorialPageIndexArray() const { return tutorialPageIndexArray_; }
    UIScrollRectSnapScroll* SnapScroll() const { return snap_.get(); }

protected:
    void OnDisplayed() override;
    void OnHidden() override;

private:
    void RefreshMarkers();
    static void ShowMarker(Image* marker, const TutorialPageIndexData& look);
    /// Starts or stops the first animator of each kind in `page`.
    static void ForEachPageAnimator(GameObject& page, bool start);

    Parts parts_;
    Handle<GameObject> pageContainer_;
    Handle<GameObject> indexContainer_;
    Handle<GameObject> previousButton_;
    Handle<GameObject> nextButton_;
    Handle<UIScrollRectSnapScroll> snap_;
    int maxTutorialPages_ = 1;
    int currentTutorialPageIndex_ = 0;
    std::vector<Handle<GameObject>> tutorialPageList_;
    std::vector<Handle<Image>> tutorialPageIndexArray_;
};

/// The tutorial's layout and pages (UITutorialLayout.cpp).
void MakeScreenPanel(Scene& scene, UITutorial& screen, const ScreenDef& screenDef, const UIDef& def);

}  // namespace bs
