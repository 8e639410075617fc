// The round's inputs: the three selection lists filled from the preset tables and the
// prize/cash switch of the award list.
#pragma once

#include <string_view>

namespace draw {

class DrawScreen;

inline constexpr std::string_view kPrizeKind = "奖品";
inline constexpr std::string_view kCashKind = "奖金";

void FillLevelCombo(DrawScreen& screen);
void FillGuestCombo(DrawScreen& screen);
// The prizes for the kind "奖品", else the cash amounts.
void FillAwardCombo(DrawScreen& screen, std::string_view kind);
void OnPrizeRadioClicked(DrawScreen& screen);
void OnCashRadioClicked(DrawScreen& screen);
// The kind the award list shows now: "奖品" while the prize radio is checked, else "奖金".
std::string_view SelectedAwardKind(DrawScreen& screen);

}  // namespace draw
