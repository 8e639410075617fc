// The program's entry and exit: the program-wide state, the draw screen as the start window,
// the start-up that its creation event conducts, and the clean-up at every end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "frame/program_state.h"

namespace tk {
class Backend;
class Ui;
}  // namespace tk

namespace draw {
class DrawScreen;
}

namespace frame {

class LoaderSystem;

// Where the skin engine comes from: the system that maps and calls it, and its image.
struct SkinEngineSource {
  LoaderSystem* system;
  std::span<const std::uint8_t> image;
};

// The machine's loader system with the engine image that the program carries.
SkinEngineSource StoredSkinEngine();

class Program {
 public:
  Program(tk::Backend& backend, platform::System& system, SkinEngineSource skinEngine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up up to the message loop: the state, the clean-up, the draw screen and its set-up.
  void Start();
  // The message loop, until the draw screen has been destroyed; then the clean-up.
  int Run();

  ProgramState& State() { return *state_; }
  draw::DrawScreen& Screen() { return *screen_; }
  bool Released() const { return released_; }

 private:
  void InitProgramState();
  void ReleaseProgramState();
  void OnDrawScreenCreated();
  void OnDrawScreenDestroying();

  std::unique_ptr<tk::Ui> ui_;
  platform::System& system_;
  SkinEngineSource skinEngine_;
  std::unique_ptr<ProgramState> state_;
  std::unique_ptr<draw::DrawScreen> screen_;
  bool released_ = false;
};

// The caption rule: the first row of 公司信息表 gives the draw screen's caption (company name,
// event name, the program's name and the version) and its two title lines.
void ShowCompanyTitles(ProgramState& state, draw::DrawScreen& screen);

// Process entry: runs the whole program and returns its exit code, always 0.
int StartProgram(tk::Backend& backend, platform::System& system);

// Whether an operating system's name marks one of the two old systems whose grids use the
// smaller size: "xp" in any case, or "2003".
bool IsXpOr2003(const std::string& operatingSystemName);

}  // namespace frame
