// SPDX-License-Identifier: MIT
#include "core/engine/Utranslit.h"

#include "core/engine/detail/ContextWalker.h"
#include "core/engine/detail/MethodIndex.h"
#include "core/engine/detail/WalkMemory.h"
#include "core/engine/detail/Walker.h"
#include "core/rules/RuleSet.h"
#include "core/rules/Utcoolini.h"

namespace orvalin {

namespace engine {

// What TTranslitMethod does, by the kind of its section.
class TPreparedMethod {
public:
  virtual ~TPreparedMethod() = default;
  virtual int32_t Max() const = 0;
  virtual size_t Reach() const = 0;
  virtual size_t LongestStep() const = 0;
  virtual size_t Run(std::string_view Text, bool Final, std::string& Result, const THooks& Hooks,
                     TOutputSink* Sink) = 0;
  virtual void PrepareTrie() {}
  virtual void DisableWordCache() {}
  // The same index, shared, with walk memory of its own.
  virtual std::unique_ptr<TPreparedMethod> Another() const = 0;
};

namespace {

class TPlainMethod final : public TPreparedMethod {
public:
  explicit TPlainMethod(const TRuleSet& Rules)
      : TPlainMethod(std::make_shared<const TMethodIndex>(Rules)) {}
  explicit TPlainMethod(std::shared_ptr<const TMethodIndex> AIndex)
      : Index(std::move(AIndex)), Memory(*Index) {}
  int32_t Max() const override { return Index->MaxLength; }
  size_t Reach() const override { return Index->ReachLength; }
  size_t LongestStep() const override { return Index->LongestValue; }
  size_t Run(std::string_view Text, bool Final, std::string& Result, const THooks& Hooks,
             TOutputSink* Sink) override {
    return Walk(*Index, Memory, Text, Final, Result, Hooks, Sink);
  }
  void PrepareTrie() override {
    if (Index->ReachLength > 1) Memory.TrieOf(*Index);
  }
  void DisableWordCache() override {
    if (Memory.Words) Memory.Words->TurnOff();
  }
  std::unique_ptr<TPreparedMethod> Another() const override {
    return std::make_unique<TPlainMethod>(Index);
  }

private:
  const std::shared_ptr<const TMethodIndex> Index;
  TWalkMemory Memory;
};

class TContextMethod final : public TPreparedMethod {
public:
  explicit TContextMethod(std::shared_ptr<const TContextRules> ARules)
      : Rules(std::move(ARules)),
        Words(Rules->CachesWords ? std::make_unique<TWordCache>() : nullptr) {}
  int32_t Max() const override { return Rules->MaxLength; }
  size_t Reach() const override { return Rules->Reach; }
  size_t LongestStep() const override { return Rules->LongestValue; }
  size_t Run(std::string_view Text, bool Final, std::string& Result, const THooks& Hooks,
             TOutputSink* Sink) override {
    TWordCache* Cache = Words && Words->Enabled() ? Words.get() : nullptr;
    return WalkContext(*Rules, Carry, Cache, Fixed, Text, Final, Result, Hooks, Sink);
  }
  void DisableWordCache() override {
    if (Words) Words->TurnOff();
  }
  std::unique_ptr<TPreparedMethod> Another() const override {
    return std::make_unique<TContextMethod>(Rules);
  }

private:
  const std::shared_ptr<const TContextRules> Rules;
  std::unique_ptr<TWordCache> Words; // the words walked so far
  TContextCarry Carry;
  TFixedBlocks Fixed;
};

// An absent section reads as one without entries.
TRuleSet RuleSetOf(TCoolIni& Store, const std::string& Section) {
  static const TCoolStringList NoEntries;
  const TCoolStringList* List = Store.FindSection(Section);
  // A plain method's key table keeps the first entry of each key itself.
  return TRuleSet(List != nullptr ? *List : NoEntries, Store.IsUtf8(),
                  TRuleSet::TShadows::LeaveToUser);
}

std::unique_ptr<TPreparedMethod> Prepare(const TRuleSet& Rules, const std::string& RuleFile) {
  if (auto Context = TContextRules::Of(Rules, RuleFile))
    return std::make_unique<TContextMethod>(std::move(Context));
  return std::make_unique<TPlainMethod>(Rules);
}

} // namespace
} // namespace engine

TTranslitMethod::TTranslitMethod(TCoolIni& Store, const std::string& Section,
                                 const std::string& RuleFile)
    : Prepared(engine::Prepare(engine::RuleSetOf(Store, Section),
                               RuleFile.empty() ? Store.GetFileName() : RuleFile)),
      Utf8(Store.IsUtf8()) {}
TTranslitMethod::TTranslitMethod(std::unique_ptr<engine::TPreparedMethod> APrepared, bool AUtf8)
    : Prepared(std::move(APrepared)), Utf8(AUtf8) {}
TTranslitMethod::~TTranslitMethod() = default;
TTranslitMethod::TTranslitMethod(TTranslitMethod&&) noexcept = default;
TTranslitMethod& TTranslitMethod::operator=(TTranslitMethod&&) noexcept = default;

int32_t TTranslitMethod::Max() const { return Prepared->Max(); }
size_t TTranslitMethod::Reach() const { return Prepared->Reach(); }
size_t TTranslitMethod::LongestStep() const { return Prepared->LongestStep(); }

size_t TTranslitMethod::Run(std::string_view Text, bool Final, std::string& Result,
                            TProgressIndicator* Progress, TEventPump* Pump, int64_t PositionBase,
                            TOutputSink* Sink) const {
  return Prepared->Run(Text, Final, Result, engine::THooks{Progress, Pump, PositionBase}, Sink);
}

TTranslitMethod TTranslitMethod::Another() const { return {Prepared->Another(), Utf8}; }

void TTranslitMethod::PrepareTrie() const { Prepared->PrepareTrie(); }
void TTranslitMethod::DisableWordCache() { Prepared->DisableWordCache(); }

void TranslitText(const std::string& RuleFile, const std::string& Section,
                  const std::string& Source, std::string& Result, TProgressIndicator* Progress,
                  TEventPump* Pump) {
  // The walk appends to Result while it reads Source.
  if (&Source == &Result) {
    const std::string Copy = Source;
    TranslitText(RuleFile, Section, Copy, Result, Progress, Pump);
    return;
  }
  // The index holds copies of what it needs, so the store goes at once.
  std::unique_ptr<TTranslitMethod> Method;
  {
    TCoolIni Store(RuleFile, false);
    Method = std::make_unique<TTranslitMethod>(Store, Section);
  }
  if (Progress) {
    Progress->SetMin(0);
    Progress->SetMax(engine::ClampToInt32(static_cast<int64_t>(Source.size())));
  }
  Method->Run(Source, true, Result, Progress, Pump, 0);
  if (Progress) Progress->SetPosition(0);
}

} // namespace orvalin
