#pragma once

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "progress/SaveGameController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/AttributionController.h"
#include "services/IAPController.h"
#include "services/UIPrivacyController.h"
#include "support/EngineFixture.h"
#include "support/SoundlessAudio.h"
#include "support/TempDir.h"
#include "ui/privacy/UIPrivacyLayout.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace bs::test {

/// What a handle points at; a test that finds it gone fails loudly instead of reading null.
template <class T>
T& Must(const Handle<T>& handle) {
    T* p = handle.get();
    if (p == nullptr) throw std::logic_error("a part of the form is gone");
    return *p;
}

/// Counts what reaches the analytics service.
class RecordingAnalytics : public AnalyticsService {
public:
    void CustomEvent(std::string_view eventName) override { events.emplace_back(eventName); }
    std::vector<std::string> events;
};

/// The services the age gate sets up, a save record in a fresh folder, and the gate with its
/// real form, on a publish build (debug builds use the debug age range) with today pinned to
/// 15 June 2026.
class AgeGateTest : public EngineTest {
protected:
    using Age = UIPrivacyController::AgeRangeType;
    static constexpr int kThisYear = 2026;

    AgeGateTest() {
        Application::SetPersistentDataPath(dir.path());
        Application::SetBuildKind(Application::BuildKind::Publish);
        AnalyticsService::SetCurrent(&analytics);
        save = scene().CreateObject("SaveGameController")->AddComponent<SaveGameController>();
        // The gate stops the music while it asks; a soundless asset is enough.
        AddSoundlessAudio(scene());
        scene().CreateObject("AnalyticsController")->AddComponent<AnalyticsController>();
        scene().CreateObject("AttributionController")->AddComponent<AttributionController>();
        scene().CreateObject("AdController")->AddComponent<AdController>();
        scene().CreateObject("IAPController")->AddComponent<IAPController>();
    }
    ~AgeGateTest() override {
        AnalyticsService::SetCurrent(nullptr);
        Application::SetBuildKind(Application::BuildKind::Debug);
    }

    /// The gate as the game builds it, over `saved`; its first frame has run.
    UIPrivacyController& MakeGate(Age saved, bool landscape = false) {
        save->SaveGameData().AgeRangeType = saved;
        GameObject* g = scene().CreateObject("UIPrivacyController");
        g->SetActive(false);
        gate = g->AddComponent<UIPrivacyController>();
        built = MakeUIPrivacy(scene(), *gate);
        gate->SetToday([] { return std::chrono::year{kThisYear} / 6 / 15; });
        UIPrivacyController::Hooks hooks;
        hooks.displayFirstUI = [this] { ++firstUIOpened; };
        hooks.updateGameUI = [] {};  // no options screen to refresh
        hooks.landscape = [landscape] { return landscape; };
        gate->SetHooks(std::move(hooks));
        g->SetActive(true);
        Frames(1);
        return *gate;
    }

    UIPrivacyController::Form& Form() { return built.portrait; }
    /// Picks a month (1 to 12) the way a player does: through the drop-down.
    void PickMonth(int month) {
        Must(Form().monthDropdown).SetValue(month - 1);
        Frames(1);
    }
    /// Types into a field and leaves it (the corrections run when an edit ends).
    void TypeDay(const std::string& text) {
        Must(Form().dayInputField).SetText(text);
        gate->DayTextOnValidate();
    }
    void TypeYear(const std::string& text) {
        Must(Form().yearInputField).SetText(text);
        gate->YearTextOnValidate();
    }
    void Enter(int month, const std::string& day, const std::string& year) {
        PickMonth(month);
        TypeYear(year);
        TypeDay(day);
    }
    bool SubmitLive() const { return Must(built.portrait.submitButton).interactable(); }
    bool SubmitsAgree() const {
        return Must(built.portrait.submitButton).interactable() == Must(built.landscape.submitButton).interactable();
    }

    TempDir dir;
    RecordingAnalytics analytics;
    SaveGameController* save = nullptr;
    UIPrivacyController* gate = nullptr;
    UIPrivacyBuilt built;
    int firstUIOpened = 0;
};

}  // namespace bs::test
