/*
 * Runs the program once, entirely inside the constructor, and afterwards answers questions about
 * what the run left behind. The constructor fills the folder, builds the host, the machine and the
 * program on top of one another, opens a start-up document if one is given, and runs until a stop.
 * The accessors then read the objects, which stay alive, or the folder on disk as it is at the
 * time of the call.
 */
#include "support/program_run.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/journal.h"

namespace test_support {
namespace {

platform::headless::Script parsed_or_thrown(std::string_view text) {
  platform::headless::ParsedScript parsed = platform::headless::parse_script(text);
  if (parsed.error) {
    throw std::invalid_argument("script line " + std::to_string(parsed.error->line) + ": " +
                                parsed.error->message);
  }
  return std::move(parsed.script);
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a write that fails only at that point, on a full disk for
  // example, is still caught by the check below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace

ProgramRun::ProgramRun(std::string_view script, RunOptions options) {
  // Files are written before `prepare` is called, so it can link to them or change their
  // permissions.
  for (const auto& [name, bytes] : options.files) write_bytes(folder_.path() / name, bytes);
  if (options.prepare) options.prepare(folder_.path());
  // A script error throws from here, before a machine or program exists; folder_ is already
  // constructed, so the folder is still removed.
  host_ = std::make_unique<platform::headless::HeadlessHost>(
      parsed_or_thrown(script), platform::headless::HeadlessOptions{
                                    .start_time_of_day_s = options.start_time_of_day_s,
                                    .mouse = options.mouse,
                                    .palette_control = options.palette_control,
                                    .graphics = options.graphics,
                                    .keyboard_programmable = options.keyboard_programmable,
                                    .time_limit_s = options.time_limit_s,
                                });
  machine_ = std::make_unique<platform::Machine>(*host_, folder_.path());
  // This and configure come before the Program is constructed, so its constructor already sees the
  // finished machine.
  machine_->state_folder = options.state_folder;
  host_->configure(*machine_);
  program_ = std::make_unique<core::Program>(*machine_);
  // The path wins when both are given. Joining keeps an absolute path as it is: "a.txt" lands in
  // the folder, while "/x/a.txt" stays "/x/a.txt".
  if (options.open_path) {
    open_refusal_ = program_->OpenAtStartup(core::DrawingSource::File(folder_.path() / *options.open_path));
  } else if (options.open_text) {
    open_refusal_ = program_->OpenAtStartup(core::DrawingSource::Text("shared drawing", *options.open_text));
  }
  end_ = platform::headless::run_until_stop([this] { return program_->Run(); });
}

// The program and the machine go before the folder, so no file is open when it is removed.
ProgramRun::~ProgramRun() = default;

bool ProgramRun::ended_by_itself() const { return end_.program_ended; }

int ProgramRun::exit_status() const { return end_.exit_status; }

const std::string& ProgramRun::stop_reason() const { return end_.stop_reason; }

double ProgramRun::end_s() const { return host_->now_s(); }

const platform::Screen& ProgramRun::screen() const { return machine_->screen; }

std::string ProgramRun::text_row(int row) const { return machine_->screen.text_row(row); }

const std::vector<platform::Tone>& ProgramRun::tones() const { return host_->tones(); }

const std::filesystem::path& ProgramRun::folder() const { return folder_.path(); }

bool ProgramRun::has_file(const std::string& name) const {
  // Links are followed, so a link to a regular file counts, while a directory or a FIFO does not.
  return std::filesystem::is_regular_file(folder_.path() / name);
}

std::string ProgramRun::file(const std::string& name) const { return read_bytes(folder_.path() / name); }

namespace {

// Looks at the top level only and keys the result by bare file name. An entry that cannot be
// opened makes read_bytes throw.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder, bool journal) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The comparison selects one side: with `journal` true only names with the prefix pass, with
    // false only the others. Checking for a regular file first keeps the read from blocking on a
    // FIFO.
    if (entry.is_regular_file() && name.starts_with(core::kJournalPrefix) == journal)
      found.emplace(std::move(name), read_bytes(entry.path()));
  }
  return found;
}

}  // namespace

std::map<std::string, std::string> ProgramRun::files() const { return FilesOf(folder_.path(), false); }

std::map<std::string, std::string> ProgramRun::journal_files() const { return FilesOf(folder_.path(), true); }

const core::ProgramState& ProgramRun::state() const { return program_->State(); }

const core::UndoHistory& ProgramRun::history() const { return program_->History(); }

const platform::Machine& ProgramRun::machine() const { return *machine_; }

}  // namespace test_support
