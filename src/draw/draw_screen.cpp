#include "draw/draw_screen.h"

#include "draw/draw_engine.h"
#include "draw/draw_interval.h"
#include "draw/draw_screen_layout.h"
#include "draw/result_maintenance.h"
#include "draw/round_inputs.h"
#include "draw/shortcut_keys.h"
#include "draw/winner_lists.h"
#include "frame/program_state.h"
#include "toolkit/choice_controls.h"

namespace draw {

DrawScreen::DrawScreen(frame::ProgramState& state)
    : state_(state), window_(state.ui, DrawScreenStyle()) {
  tk::BuildControls(window_, DrawScreenLayout());
  window_.onResized = [this] { OnDrawScreenResized(*this); };
  Control("动画框_底图").onMouseUp = [this](const tk::MouseEvent& mouse) {
    if (mouse.left) OnBackgroundPictureMouseUp(*this);
  };

  Control("超级按钮_开始停止").onClick = [this] { OnStartStopClicked(*this); };
  Get<tk::Timer>("时钟_取随机数").onTick = [this] { OnRandomPickTick(*this); };
  Get<tk::Timer>("时钟_禁止连击时钟").onTick = [this] { OnStopLockTick(*this); };
  Get<tk::Timer>("时钟_N次抽奖").onTick = [this] { OnBatchTick(*this); };
  Get<tk::EditBox>("编辑框_抽奖人数").onContentChanged = [this] { OnDrawCountEdited(*this); };

  Control("单选框_奖品").onClick = [this] { OnPrizeRadioClicked(*this); };
  Control("单选框_现金").onClick = [this] { OnCashRadioClicked(*this); };
  Control("超级按钮_有请下一位领导").onClick = [this] { OnNextLeaderClicked(*this); };

  WinnersGrid().onDoubleClick = [this] { OnWinnersGridDoubleClicked(*this); };
  Control("超级按钮_抽奖数据初始化").onClick = [this] { OnResetResultsClicked(*this); };

  Get<tk::EditBox>("编辑框_连续抽奖时间间隔设置").onContentChanged = [this] {
    OnIntervalEdited(*this);
  };
  Get<tk::Slider>("滑块条_连续抽奖时间间隔设置").onPositionChanged = [this] {
    OnIntervalSliderMoved(*this);
  };

  BindShortcutKeys(*this);
}

}  // namespace draw
