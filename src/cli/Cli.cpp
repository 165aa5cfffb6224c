// SPDX-License-Identifier: MIT
#include "cli/Cli.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "cli/AutoEncoding.h"
#include "cli/ByteSink.h"
#include "cli/CliError.h"
#include "cli/CliOptions.h"
#include "cli/Descriptors.h"
#include "cli/InputFile.h"
#include "cli/OutputEncoder.h"
#include "cli/OutputFile.h"
#include "cli/PieceStream.h"
#include "cli/PieceWorkers.h"
#include "cli/RecodedInput.h"
#include "cli/RuleFile.h"
#include "cli/StderrProgress.h"
#include "cli/StreamTranslator.h"
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/MethodList.h"
#include "core/codepage/Cp1251.h"
#include "core/engine/Utranslit.h"
#include "core/rules/RuleCheck.h"
#include "core/rules/Utcoolini.h"

#ifndef ORVALIN_VERSION
#define ORVALIN_VERSION "unknown"
#endif

namespace orvalin::cli {

namespace {

constexpr size_t DefaultChunk = 1u << 20;
// Without -j, an input is cut into pieces for the threads from this size
// on: below it the threads would earn less than they cost.
constexpr size_t PiecesFrom = size_t(4) << 20;

// ORVALIN_CLI_CHUNK (bytes) overrides the read size; the tests use it to
// force many small pieces through the streaming.
size_t ChunkSize() {
  if (const char* Env = std::getenv("ORVALIN_CLI_CHUNK")) {
    char* End = nullptr;
    unsigned long long N = std::strtoull(Env, &End, 10);
    if (End != Env && *End == '\0' && N > 0 && N <= (1ull << 30)) return static_cast<size_t>(N);
  }
  return DefaultChunk;
}

std::string ForOutput(const std::string& Cp1251, TEncoding Encoding) {
  return Encoding == TEncoding::Utf8 ? cp1251::ToUtf8(Cp1251) : Cp1251;
}

// A text made in UTF-8 in the chosen encoding, strictly.
std::string Utf8ForOutput(const std::string& Utf8, TEncoding Encoding) {
  return Encoding == TEncoding::Utf8 ? Utf8 : TOutputEncoder().Encode(Utf8, true);
}

// Written a line at a time into 64 KiB: a list of millions of methods is
// never held as text.
void ListCatalogue(const std::string& RulesFile, TEncoding Encoding) {
  const TCatalogue Catalogue = LoadCatalogue(RulesFile);
  TStdoutSink Sink;
  std::string Text;
  auto Flush = [&] {
    Sink.Write(Catalogue.IsUtf8() ? Utf8ForOutput(Text, Encoding) : Text);
    Text.clear();
  };
  const TMethodTexts& Methods = Catalogue.Methods;
  for (size_t I = 0; I < Methods.size(); ++I) {
    const std::string Section(Methods.Section(I)), Name(Methods.DisplayName(I));
    if (Catalogue.IsUtf8())
      Text += Section + '\t' + Name + '\n';
    else
      Text += ForOutput(Section, Encoding) + '\t' + ForOutput(Name, Encoding) + '\n';
    if (Text.size() >= (64u << 10)) Flush();
  }
  Flush();
}

// With the user's own rule file (Own), its methods after the shipped ones,
// a same-name section in the shipped one's place.
void ListMethods(const std::string& RulesFile, const std::string& Own, TEncoding Encoding) {
  if (Own.empty()) {
    ListCatalogue(RulesFile, Encoding);
    return;
  }
  TStdoutSink Sink;
  std::string Text;
  auto Flush = [&] {
    Sink.Write(Encoding == TEncoding::Utf8 ? Text : cp1251::FromUtf8Lossy(Text));
    Text.clear();
  };
  const TMethodList List = LoadMethodList(RulesFile, Own);
  for (size_t I = 0; I < List.size(); ++I) {
    ((Text += List.Section(I)) += '\t') += List.DisplayName(I);
    Text += '\n';
    if (Text.size() >= (64u << 10)) Flush();
  }
  Flush();
}

// The findings, as texts for a user: the check's own UTF-8 or, for
// windows-1251, as near as the code page comes.
int CheckRules(const std::string& RulesFile, TEncoding Encoding) {
  // Written as found, a line at a time into 64 KiB: a file of millions of
  // findings is never held.
  TStdoutSink Sink;
  std::string Text;
  auto Flush = [&] {
    Sink.Write(Encoding == TEncoding::Utf8 ? Text : cp1251::FromUtf8Lossy(Text));
    Text.clear();
  };
  const TRuleCheck Check = orvalin::CheckRuleFile(RulesFile, [&](const TRuleFinding& Finding) {
    Text += FormatFinding(Finding) + '\n';
    if (Text.size() >= (64u << 10)) Flush();
  });
  Flush();
  return Check.HasProblems() ? 1 : 0;
}

void Report(const std::string& Message) {
  std::fprintf(stderr, "orvalin-cli: %s\n", Message.c_str());
}

// What every input of a run shares.
struct TRun {
  const TTranslitMethod& Method;
  TEncoding Encoding; // Auto: decided per input
  bool SeveralInputs;
  size_t Chunk;                  // the read size, and the size of a piece
  TPieceWorkers* Workers;        // null: one thread
  bool PiecesByInputSize = true; // else every input is cut into pieces
};

// Whether the input goes to the workers. A pipe is read ahead into Head
// to learn whether it is large.
bool InPieces(const TRun& R, TInputFile& Input, std::string& Head) {
  if (!R.Workers) return false;
  if (!R.PiecesByInputSize) return true;
  if (Input.IsRegular()) return Input.Size() >= PiecesFrom;
  if (!Input.IsPipe()) return false;
  const size_t Have = Head.size();
  if (Have < PiecesFrom) {
    Head.resize(PiecesFrom);
    Head.resize(Have + Input.Read(Head.data() + Have, PiecesFrom - Have));
  }
  return Head.size() >= PiecesFrom;
}

void TranslateWhole(const TRun& R, TEncoding Encoding, TByteSource& Input, TByteSink& Output,
                    TStderrProgress* Progress, const std::function<void()>& Warn) {
  TStreamTranslator Streamer(R.Method, Encoding, Output);
  Streamer.OnInvalidUtf8 = Warn;
  std::vector<char> Buffer(R.Chunk);
  while (size_t N = Input.Read(Buffer.data(), Buffer.size())) {
    Streamer.Feed(std::string_view(Buffer.data(), N));
    if (Progress) Progress->Update(Input.Taken());
  }
  Streamer.Finish();
}

// File: the input itself, when the workers may read it at offsets; else
// the pieces are read from Input here.
void TranslateInPieces(const TRun& R, TEncoding Encoding, TByteSource& Input, TInputFile* File,
                       TByteSink& Output, TStderrProgress* Progress,
                       const std::function<void()>& Warn) {
  TPieceStream Stream(*R.Workers, R.Method, Encoding, Output, R.Chunk);
  Stream.OnInvalidUtf8 = Warn;
  if (Progress && File)
    Stream.OnWritten = [Progress](uint64_t Done) { Progress->Update(Done); };
  else if (Progress)
    Stream.OnWritten = [Progress, &Input](uint64_t) { Progress->Update(Input.Taken()); };
  if (File)
    Stream.RunAt(*File);
  else
    Stream.Run([&](char* Buffer, size_t Size) { return Input.Read(Buffer, Size); });
}

// Whether the workers may read the input themselves, at offsets: a regular
// file of its bytes as they are, nothing read ahead of it, whose size is
// known (a file of /proc says 0 and has text all the same).
bool ReadAtOffsets(const TInputFile& Input, const std::string& Head, bool Recoded) {
  return Input.IsRegular() && Input.Size() > 0 && Head.empty() && !Recoded;
}

// Read in another encoding than the engine's: through UTF-8.
bool ReadThroughUtf8(TTextEncoding Encoding) {
  return Encoding != TTextEncoding::Cp1251 && Encoding != TTextEncoding::Utf8 &&
         Encoding != TTextEncoding::Utf8Bom;
}

// Streams one input into Output, which it does not commit.
void TranslateInput(const TRun& R, TInputFile& Input, TByteSink& Output) {
  std::string Head;
  const TTextEncoding Found = R.Encoding == TEncoding::Auto
                                  ? DecideEncoding(Input, Head)
                                  : GivenEncoding(R.Encoding, Input, Head);
  const TEncoding Encoding =
      Found == TTextEncoding::Cp1251 ? TEncoding::Windows1251 : TEncoding::Utf8;
  std::unique_ptr<TStderrProgress> Progress;
  if (TStderrProgress::Wanted(Input.IsRegular(), Input.Size()))
    Progress = std::make_unique<TStderrProgress>(Input.Size());
  const std::string Subject = R.SeveralInputs ? Input.Name() : "the input";
  const std::function<void()> Warn = [&Progress, &Subject] {
    if (Progress) Progress->Erase();
    std::fprintf(stderr,
                 "orvalin-cli: warning: %s is not valid UTF-8; its invalid bytes are passed "
                 "through unchanged (for Windows-1251 text use -e windows-1251)\n",
                 Subject.c_str());
  };
  const bool Pieces = InPieces(R, Input, Head);
  const bool Recoded = ReadThroughUtf8(Found);
  std::unique_ptr<TByteSource> Source;
  if (Recoded)
    Source = std::make_unique<TRecodedInput>(Input, Head, Found);
  else
    Source = std::make_unique<TPlainInput>(Input, Head);
  std::optional<TEncodingSink> Encoded;
  if (Recoded) Encoded.emplace(Output, Found);
  TByteSink& Sink = Encoded ? static_cast<TByteSink&>(*Encoded) : Output;
  if (Pieces)
    TranslateInPieces(R, Encoding, *Source, ReadAtOffsets(Input, Head, Recoded) ? &Input : nullptr,
                      Sink, Progress.get(), Warn);
  else
    TranslateWhole(R, Encoding, *Source, Sink, Progress.get(), Warn);
  if (Encoded) Encoded->Finish();
}

// The files to rewrite, each once: a name of a file met already (the same
// name again, a link, another hard link) is dropped with a word, for
// rewriting it twice would transliterate its result again.
std::vector<std::string> EachFileOnce(const std::vector<std::string>& Files) {
  std::vector<std::string> Once;
  std::map<std::pair<dev_t, ino_t>, std::string> Met; // a file and its first name
  for (const std::string& File : Files) {
    struct stat St;
    // One that cannot be looked at fails when it is read, reported then.
    if (::stat(File.c_str(), &St) == 0) {
      const auto [It, New] = Met.emplace(std::make_pair(St.st_dev, St.st_ino), File);
      if (!New) {
        Report(File == It->second
                   ? File + " given again: rewritten once"
                   : File + " is the same file as " + It->second + ": rewritten once");
        continue;
      }
    }
    Once.push_back(File);
  }
  return Once;
}

// Each file replaced by its own result; a file that fails is reported and
// the others still done. False when one failed.
bool RewriteInPlace(const TRun& R, const std::vector<std::string>& Files) {
  bool AllDone = true;
  for (const std::string& File : EachFileOnce(Files)) {
    try {
      TInputFile Input(File);
      TOutputFile Output(File);
      TranslateInput(R, Input, Output);
      Output.Commit();
    } catch (const TCliError& E) {
      Report(E.what());
      AllDone = false;
    }
  }
  return AllDone;
}

// The results one after another into one output. To standard output (or a
// descriptor), an input that fails is reported and the others still
// written; a file output is left untouched on any failure.
bool TranslateInto(const TRun& R, const std::vector<std::string>& Inputs,
                   const std::string& OutputPath) {
  std::unique_ptr<TByteSink> Output = OpenOutput(OutputPath);
  const bool AllOrNothing = dynamic_cast<TOutputFile*>(Output.get()) != nullptr;
  bool AllDone = true;
  for (const std::string& Path : Inputs.empty() ? std::vector<std::string>{"-"} : Inputs) {
    try {
      TInputFile Input(Path);
      TranslateInput(R, Input, *Output);
    } catch (const TCliError& E) {
      if (AllOrNothing) throw;
      Report(E.what());
      AllDone = false;
    }
  }
  Output->Commit();
  return AllDone;
}

// The store that holds the method: the user's own rule file (Own) when it
// has a section of the name, else the shipped one; Section: its name there.
std::unique_ptr<TCoolIni> FindMethodStore(const TCliOptions& O, const std::string& RulesFile,
                                          const std::string& Own, std::string& Section) {
  if (!Own.empty()) {
    auto Store = std::make_unique<TCoolIni>(Own, false);
    try {
      Section = MethodSectionName(O.Method, NameEncoding(O.Encoding), Store->IsUtf8());
    } catch (const TCliError&) {
      Section.clear(); // a name that file's encoding cannot hold is not in it
    }
    if (!Section.empty() && Store->FindSection(Section)) return Store;
  }
  auto Store = std::make_unique<TCoolIni>(RulesFile, false);
  Section = MethodSectionName(O.Method, NameEncoding(O.Encoding), Store->IsUtf8());
  if (!Store->FindSection(Section))
    throw TCliError("unknown method \"" + O.Method + "\" in " + RulesFile +
                    (Own.empty() ? "" : " or " + Own) + " (orvalin-cli -l lists them)");
  return Store;
}

bool Transliterate(const TCliOptions& O, const std::string& RulesFile, const std::string& Own) {
  // The method copies what it needs: the store goes once it is made.
  const TTranslitMethod Method = [&] {
    std::string Section;
    const std::unique_ptr<TCoolIni> Store = FindMethodStore(O, RulesFile, Own, Section);
    return TTranslitMethod(*Store, Section);
  }();
  const size_t Threads = O.Jobs > 0 ? static_cast<size_t>(O.Jobs) : CoreCount();
  std::optional<TPieceWorkers> Workers;
  const size_t Chunk = ChunkSize();
  if (Threads > 1)
    // A piece's output of more than four times its size is written as it
    // comes, by the main thread.
    Workers.emplace(
        Threads, [&Method] { return std::make_unique<TTranslitMethod>(Method.Another()); },
        std::max(4 * Chunk, TOutputSink::PartSize));
  const TRun Run{Method,
                 O.Encoding,
                 O.Inputs.size() > 1,
                 Chunk,
                 Workers ? &*Workers : nullptr,
                 O.Jobs == DefaultJobs};
  return O.InPlace ? RewriteInPlace(Run, O.Inputs) : TranslateInto(Run, O.Inputs, O.Output);
}

// Help and version text to standard output; a failure to write it is an
// error like any other.
int PrintToStdout(const std::string& Text) {
  try {
    TStdoutSink().Write(Text);
    return 0;
  } catch (const TCliError& E) {
    Report(E.what());
    return 1;
  }
}

} // namespace

int RunCli(int Argc, char** Argv) {
  SetUpDescriptors();
  // Past a file size limit a write then fails (EFBIG) and is reported as
  // any failed write, instead of the signal killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> Args(Argv + (Argc > 0 ? 1 : 0), Argv + Argc);
  const TCliOptions O = ParseCliArgs(Args);
  switch (O.Action) {
  case TCliAction::UsageError:
    std::fprintf(stderr, "orvalin-cli: %s\n%s", O.Error.c_str(), UsageText);
    return 2;
  case TCliAction::Help: return PrintToStdout(std::string(UsageText) + "\n" + HelpText());
  case TCliAction::Version:
    return PrintToStdout(std::string("orvalin-cli ") + ORVALIN_VERSION + "\n");
  default: break;
  }
  try {
    const std::string RulesFile = O.RulesFile.empty() ? DefaultRulesFile() : O.RulesFile;
    // A rule file given is used alone.
    const std::string Own = O.RulesFile.empty() ? PresentOwnRulesFile() : std::string();
    // The store would create a missing file and read an unusable one as
    // empty without a word: check first.
    CheckRuleFile(RulesFile);
    if (O.Action == TCliAction::Check) return CheckRules(RulesFile, NameEncoding(O.Encoding));
    if (O.Action == TCliAction::List) {
      ListMethods(RulesFile, Own, NameEncoding(O.Encoding));
      return 0;
    }
    return Transliterate(O, RulesFile, Own) ? 0 : 1;
  } catch (const TCliError& E) {
    std::fprintf(stderr, "orvalin-cli: %s\n", E.what());
  } catch (const std::bad_alloc&) {
    std::fputs("orvalin-cli: out of memory\n", stderr);
  } catch (const std::exception& E) {
    // A method too large to index, for one: a clean error, not an abort.
    std::fprintf(stderr, "orvalin-cli: %s\n", E.what());
  }
  return 1;
}

} // namespace orvalin::cli
