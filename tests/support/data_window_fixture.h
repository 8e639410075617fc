// A started program whose data window a test opens with F2 and works in as the operator
// would, with helpers to reach the window's controls and read tables outside the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "manage/page_states.h"
#include "support/draw_fixture.h"
#include "toolkit/list_view.h"
#include "toolkit/tab_control.h"
#include "toolkit/window.h"

namespace testing_support {

inline constexpr char kDataWindowCaption[] = "各项基础数据预设及管理";
inline constexpr int kF2 = 0x71;
using Table = std::vector<std::vector<std::string>>;

class DataWindowFixture : public DrawFixture {
 protected:
  // Presses F2 on the draw screen, where its keyboard is, and runs `work` while the data
  // window is open; Esc, pressed where the keyboard is then, closes the window unless `work`
  // closed it.
  void InDataWindow(const std::function<void()>& work);

  tk::Window& Data() { return *data_; }
  tk::Control& D(const char* name) { return *data_->Find(name); }
  template <class C>
  C& DGet(const char* name) {
    return data_->Get<C>(name);
  }
  tk::ListView& List(const char* name) { return DGet<tk::ListView>(name); }
  tk::DataGrid& ParticipantsGrid() {
    return DGet<tk::DataGrid>("高级表格_基础设置_所有人员信息表");
  }
  void ShowPage(int index) { DGet<tk::TabControl>("选择夹1").UserSelect(index); }
  void TypeIn(const char* name, const std::string& text) { backend_.Type(D(name), text); }
  void ClickOn(const char* name) { backend_.Click(D(name)); }

  manage::DataPageStates& Pages() { return program_->State().dataPages; }
  // The rows of a query on the database file, read outside the program, as texts.
  Table Query(const std::string& query);

 private:
  tk::Window* data_ = nullptr;
};

}  // namespace testing_support
