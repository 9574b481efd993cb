#include "core/drawing_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "core/drawing_format.h"
#include "core/error_handlers.h"
#include "core/journal.h"
#include "core/message_table.h"
#include "core/recorder.h"
#include "core/step_codes.h"
#include "core/undo.h"
#include "platform/errors.h"
#include "platform/rounding.h"

namespace core {

namespace {

constexpr int kFilePromptColumn = 20;
constexpr int kReplaceQuestionColumn = 15;
bool IsCancel(std::int16_t code) { return code == step::kEnter || code == step::kEscape; }

std::string NumberedFileName(char digit) {
  std::string name = kFileNameTemplate;
  name[7] = digit;
  return name;
}

// The file-number prompt that save and load share: entry 7 as the frame, then the question.
void ShowFileNumberPrompt(Context& c) {
  c.journal.KeepNow(c);
  auto& screen = c.machine.screen;
  screen.set_text_colours(13, 0);
  screen.locate(kStatusRow, 1, false);
  screen.print(c.s.MessageTable[kFilePromptFrame]);
  screen.locate(kStatusRow, kFilePromptColumn, true);
  screen.set_text_colours(15, 0);
  screen.print("Press Number for File: ");
}

// Polls until a digit key, ENTER or ESC (or their mouse buttons); the digit is not echoed.
std::int16_t WaitForDigitOrCancel(Context& c) {
  std::string key;
  std::int16_t code = 0;
  std::int16_t letter = console::kNoLetter;
  std::int16_t digit = 0;
  for (;;) {
    c.console.ReadKey(key, code, letter, digit);
    if ((code >= '0' && code <= '9') || IsCancel(code)) return code;
    if (code == 0) c.machine.wait_for_input();
  }
}

// Whether the drawing file is there at all, readable or not, so that a file that cannot be read is
// still never replaced without a question.
bool DrawingFileExists(Context& c) {
  try {
    return c.machine.files.exists(c.s.fileName);
  } catch (const platform::FileError&) {
    ExistenceHandler(c);
    return false;
  }
}

// A file that is not there is written without a question; one that is, only after Y.
bool ReplaceConfirmed(Context& c) {
  std::string answer = "Y";
  if (DrawingFileExists(c)) {
    c.machine.screen.locate(kStatusRow, kReplaceQuestionColumn);
    c.machine.screen.print("Do you want to replace the old file");
    answer = c.console.AskQuestion("N");
  }
  return answer == "Y";
}

void OpenForReading(platform::TextFiles& files, const DrawingSource& source) {
  switch (source.kind) {
    case DrawingSource::Kind::Numbered: files.open_read(source.fileName); break;
    case DrawingSource::Kind::Path: files.open_read_path(source.path); break;
    case DrawingSource::Kind::Text: files.open_read_text(source.fileName, source.text); break;
  }
}

void WriteDrawing(Context& c, const DrawingSource& target) {
  auto& files = c.machine.files;
  if (target.kind == DrawingSource::Kind::Path) {
    files.open_write_path(target.path);
  } else {
    files.open_write(target.fileName);
  }
  files.write_text(SavedDrawingText(c.s));
  files.finish_write();
  c.s.unsavedSteps = false;
  // A file that misses part of the picture is no success to report.
  c.s.statusIndex = StoreLeavesStepsOut(c.s) ? kOutOfStorage : kDrawingSaved;
}

void ShowSavingLine(Context& c) {
  auto& screen = c.machine.screen;
  screen.locate(kStatusRow, 1, false);
  screen.print(c.s.MessageTable[kFilePromptFrame]);
  screen.locate(kStatusRow, kFilePromptColumn);
  screen.print("   Saving file:  " + c.s.fileName);
}

}  // namespace

void NameDocument(Context& c, std::optional<DrawingSource> document) {
  c.machine.document.name_document(document ? document->TitleName() : std::string());
  c.s.document = std::move(document);
}

std::string SavedDrawingText(const ProgramState& s) {
  // Never more rows than the store holds, which is all a load can take.
  const auto rows = static_cast<std::int16_t>(std::min<int>(s.rowCount, kMaxRows));
  DrawingHeader header{rows, s.soundMode, s.startX, s.startY, s.startColour, s.startLineState};
  const std::optional<StepRow> strokeEnd = PendingStrokeEnd(s);
  if (!strokeEnd) return DrawingFileText(header, s.store);
  StepStore withEnd = s.store;
  ++header.rowCount;
  withEnd[header.rowCount] = *strokeEnd;
  return DrawingFileText(header, withEnd);
}

void StopReplay(Context& c) {
  c.machine.files.close_all();
  c.s.replaying = 0;
}

Next SaveDrawing(Context& c) {
  ShowFileNumberPrompt(c);
  const std::int16_t code = WaitForDigitOrCancel(c);
  if (IsCancel(code)) return Next::MainLoopTop;
  c.s.fileName = NumberedFileName(static_cast<char>(code));
  if (!ReplaceConfirmed(c)) return Next::MainLoopTop;

  ShowSavingLine(c);
  try {
    WriteDrawing(c, DrawingSource::Numbered(c.s.fileName));
  } catch (const platform::FileError&) {
    return FileErrorHandler(c);
  }
  return Next::MainLoopTop;
}

Next LoadDrawing(Context& c) {
  ShowFileNumberPrompt(c);
  std::string key = "0123456789";
  std::int16_t code = 0;
  std::int16_t letter = console::kNoLetter;
  std::int16_t digit = 0;
  c.console.ChooseKey(key, code, letter, digit);
  if (IsCancel(code)) return Next::MainLoopTop;
  return LoadDrawingFrom(c, DrawingSource::Numbered(NumberedFileName(key.at(0))));
}

Next LoadDrawingFrom(Context& c, const DrawingSource& source) {
  // No other file is taken while this one loads and replays.
  c.machine.document.take_drops(false);
  ProgramState& s = c.s;
  s.fileName = source.fileName;
  NoteWhetherSaved(c);
  const auto headerValues = [&s] {
    return std::tuple{s.soundMode, s.startX, s.startY, s.startColour, s.startLineState};
  };
  const auto valuesBefore = headerValues();
  try {
    OpenForReading(c.machine.files, source);
    ReadDrawingHeader(c.machine.files, s.soundMode, s.startX, s.startY, s.startColour, s.startLineState);
  } catch (const platform::FileError&) {
    // The fields read before the failure stay in force and change what a save writes: for undo
    // that begins a drawing, which an undo can leave again.
    if (headerValues() != valuesBefore) BeginKeptDrawing(c, true);
    return FileErrorHandler(c);
  }
  NewDrawing(c);
  NameDocument(c, source);
  BeginKeptDrawing(c, true);
  s.replaying = 1;
  s.statusIndex = kLoadingPicture;
  return Next::MainLoopTop;
}

std::optional<std::string> WhyNotADrawing(platform::TextFiles& files, const DrawingSource& source) {
  float soundMode = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  float colour = 0;
  float lineState = 0;
  try {
    OpenForReading(files, source);
  } catch (const platform::FileError& error) {
    return error.what();
  }
  try {
    ReadDrawingHeader(files, soundMode, x, y, colour, lineState);
  } catch (const platform::FileError&) {
    files.close_all();
    return "not a drawing (its first line is not the six numbers of a drawing's header): \"" +
           source.fileName + '"';
  }
  files.close_all();
  return std::nullopt;
}

Next SaveDrawingBack(Context& c) {
  auto& document = c.machine.document;
  if (!c.s.document || !c.s.document->HasFile()) {
    document.tell("Not saved: this drawing has no file of its own yet; S and a digit saves it");
    return Next::MainLoopTop;
  }
  const DrawingSource target = *c.s.document;
  c.s.fileName = target.fileName;
  ShowSavingLine(c);
  try {
    WriteDrawing(c, target);
  } catch (const platform::FileError& error) {
    document.tell(std::string("Not saved: ") + error.what());
    return FileErrorHandler(c);
  }
  document.tell(c.s.statusIndex == kDrawingSaved
                    ? "Saved " + target.TitleName()
                    : "Saved " + target.TitleName() + " without its last steps: the drawing is full");
  return Next::MainLoopTop;
}

Next OpenStartupDrawing(Context& c) {
  ProgramState& s = c.s;
  PenState& pen = s.pen;
  s.fileName = kStartupFileName;
  Next next = Next::MainLoopTop;
  try {
    c.machine.files.open_read(s.fileName);
    s.replaying = 1;
    ReadDrawingHeader(c.machine.files, s.soundMode, pen.x, pen.y, s.startColour, s.startLineState);
    s.rowCount = 0;
    s.recorder.storedX = 0;
    s.recorder.storedY = 0;
    s.startX = pen.x;
    s.startY = pen.y;
    pen.colour = s.startColour;
    pen.lineState = platform::RoundToInt16(s.startLineState);
    s.statusIndex = kHelpAboutEsc;
  } catch (const platform::FileError&) {
    next = FileErrorHandler(c);
  }
  // Also after a failure, where the header may have moved the pen: the first line (and the first
  // recorded run) starts at the pen, and the mouse does not make it jump.
  pen.prevX = pen.x;
  pen.prevY = pen.y;
  s.recorder.lastX = pen.x;
  s.recorder.lastY = pen.y;
  if (s.MousePresent != 0) c.mouse.SetMousePosition(pen.x, pen.y);
  return next;
}

Next ReadReplayRow(Context& c) {
  LoopState& loop = c.s.loop;
  StepRow row;
  try {
    row = ReadDrawingRow(c.machine.files);
  } catch (const platform::FileReadError&) {
    // Said as for any file that cannot be read, so that the part read is not taken for the drawing.
    return FileErrorHandler(c);
  }
  loop.lastKey = c.machine.read_key();
  // The mouse is not read while replaying: a click meanwhile is lost with the key this row takes.
  c.machine.mouse.drop_clicks();
  if (loop.lastKey == "\x1b") row = {};
  if (row == StepRow{}) return EndReplay(c);
  if (row.first == 0) {
    loop.code = row.second;
    return Next::Dispatch;
  }
  c.s.pen.x = row.first;
  c.s.pen.y = row.second;
  loop.code = 0;
  if (row.first > 0) return Next::FinishStep;
  // No step is finished, but the next one starts where this row put the pen.
  KeepStep(c, false);
  return Next::Dispatch;
}

Next EndReplay(Context& c) {
  StopReplay(c);
  c.s.statusIndex = 0;
  if (c.s.fileName == kStartupFileName) {
    c.machine.screen.set_text_colours(12, 0);
    std::string key;
    c.console.WaitForKey(key, kStatusRow, platform::kTextColumns);
    c.s.startColour = 10;
    c.s.startLineState = 0;
    NewDrawing(c);
    // The user's first drawing: the title picture is not one to go back to.
    BeginKeptDrawing(c, false);
  }
  return Next::MainLoopTop;
}

}  // namespace core
