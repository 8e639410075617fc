// The database maker: makes a new database file for the program, or sets the password of the
// administrator 管理员 in an existing one. No password is built in; the person making the file
// chooses it.
#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "data/database_maker.h"
#include "options.h"
#include "password_text.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// What to say when the bytes of a password are refused: `source` names where they came from.
std::string RefusalOfPasswordBytes(make_database::PasswordBytesReading reading,
                                   const std::string& source) {
  if (reading == make_database::PasswordBytesReading::kNotText) {
    return source + " is neither UTF-8 nor GBK text; save it as UTF-8 and try again";
  }
  return source +
         " reads both as UTF-8 and as GBK text, as two different passwords; give the password "
         "in a file saved as UTF-8 with a byte-order mark (--password-file FILE), with "
         "--password TEXT, or type it when asked (with neither option and no redirected input)";
}

// The first line of the password file, or what standard input gives, as text; nothing, with
// `error` set, when there is none or its bytes are no text that the login could surely match.
std::optional<std::string> ReadPassword(const make_database::Options& options, std::string& error) {
  if (options.password) return options.password;
  std::string text;
  if (options.passwordFile) {
    const std::optional<std::string> contents = platform::ReadWholeFile(*options.passwordFile);
    if (!contents) {
      error = "the password file " + *options.passwordFile + " cannot be read";
      return std::nullopt;
    }
    const make_database::PasswordBytesReading reading =
        make_database::ReadPasswordBytes(*contents, text);
    if (reading != make_database::PasswordBytesReading::kText) {
      error = RefusalOfPasswordBytes(reading, "the password file " + *options.passwordFile);
      return std::nullopt;
    }
    return text.substr(0, text.find_first_of("\r\n"));
  }
  make_database::PrintMessage("Password for 管理员 (an empty line means no password):");
  const std::optional<make_database::InputLine> line = make_database::ReadInputLine();
  if (!line) {
    error = "no password could be read";
    return std::nullopt;
  }
  if (line->typed) {
    if (make_database::ReadTypedPassword(line->text, text)) return text;
    error = "the password typed is neither UTF-8 nor GBK text";
    return std::nullopt;
  }
  const make_database::PasswordBytesReading reading =
      make_database::ReadPasswordBytes(line->text, text);
  if (reading != make_database::PasswordBytesReading::kText) {
    error = RefusalOfPasswordBytes(reading, "the password on standard input");
    return std::nullopt;
  }
  return text;
}

int Run(const std::vector<std::string>& arguments) {
  std::string error;
  const std::optional<make_database::Options> options =
      make_database::ParseOptions(arguments, error);
  if (!options) {
    make_database::PrintMessage(error);
    make_database::PrintMessage(make_database::kUsage);
    return 2;
  }
  const std::optional<std::string> password = ReadPassword(*options, error);
  if (!password) {
    make_database::PrintMessage(error);
    return 1;
  }
  if (options->setPassword) {
    if (!data::SetAdministratorPassword(options->path, *password, error)) {
      make_database::PrintMessage(error);
      return 1;
    }
    make_database::PrintResult("password of 管理员 set in " + options->path);
    return 0;
  }
  data::NewDatabase request;
  request.path = options->path;
  request.password = *password;
  if (options->company) request.companyName = *options->company;
  if (options->event) request.eventName = *options->event;
  request.demoParticipants = options->demoParticipants;
  request.demoSeed = options->demoSeed;
  request.replaceExisting = options->force;
  if (!data::MakeDatabase(request, error)) {
    make_database::PrintMessage(error);
    if (!options->force && platform::FileExists(options->path)) {
      make_database::PrintMessage("use --force to replace it");
    }
    return 1;
  }
  make_database::PrintResult("made " + options->path);
  return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::Narrow(argv[i]));
  return Run(arguments);
}
#else
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
