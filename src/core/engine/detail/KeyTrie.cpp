// SPDX-License-Identifier: MIT
#include "core/engine/detail/KeyTrie.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace orvalin::engine {

namespace {

// A node waiting to be placed: the keys [Lo, Hi) of the sorted list share
// its prefix of Depth bytes.
struct TPending {
  int32_t Node;
  size_t Lo, Hi, Depth;
};

// Pending nodes by their count of keys, most first, in the order pushed
// among equal counts. A node never has more keys than its parent, so the
// count taken from only falls. Popped items are reused, so the memory is
// that of the nodes waiting at once, not of all nodes (a long key is a
// chain of nodes that each wait alone).
class TByCount {
public:
  // The nodes waiting at once head sets of keys that share none, so no
  // more than MaxCount of them ever wait: their room is set aside at once.
  explicit TByCount(size_t MaxCount)
      : Head(MaxCount + 1, -1), Tail(MaxCount + 1, -1), Top(MaxCount) {
    Items.reserve(MaxCount);
    Next.reserve(MaxCount);
  }
  void Push(const TPending& P) {
    const size_t Count = P.Hi - P.Lo;
    int32_t Item = FreeItem;
    if (Item >= 0) {
      FreeItem = Next[size_t(Item)];
      Items[size_t(Item)] = P;
      Next[size_t(Item)] = -1;
    } else {
      Items.push_back(P);
      Next.push_back(-1);
      Item = int32_t(Items.size() - 1);
    }
    if (Tail[Count] >= 0)
      Next[size_t(Tail[Count])] = Item;
    else
      Head[Count] = Item;
    Tail[Count] = Item;
    ++Waiting;
  }
  bool Empty() const { return Waiting == 0; }
  TPending Pop() {
    while (Head[Top] < 0) --Top;
    const int32_t Item = Head[Top];
    Head[Top] = Next[size_t(Item)];
    if (Head[Top] < 0) Tail[Top] = -1;
    --Waiting;
    Next[size_t(Item)] = FreeItem;
    FreeItem = Item;
    return Items[size_t(Item)];
  }

private:
  std::vector<TPending> Items;
  std::vector<int32_t> Next, Head, Tail; // Next also chains the free items
  size_t Top, Waiting = 0;
  int32_t FreeItem = -1;
};

// Nodes of fewer keys than this are placed with their whole subtree at
// once (see the constructor).
constexpr size_t SubtreeAtOnce = 64;
constexpr size_t MaxSlots = size_t(std::numeric_limits<int32_t>::max()) - 512;
constexpr uint8_t DropAfter = 4, Unlisted = 255;

// A key with its first 8 bytes packed big-endian (zero-padded), so that
// sorting and reading the upper levels mostly compare integers instead of
// chasing each key's bytes.
struct TSortKey {
  uint64_t Head = 0;
  std::string_view Key;
  int32_t Value;
  explicit TSortKey(const TKeyTrie::TKeyValue& KV) : Key(KV.Key), Value(KV.Value) {
    const std::string_view K = KV.Key;
    for (size_t D = 0; D < 8; ++D)
      Head = (Head << 8) | (D < K.size() ? static_cast<unsigned char>(K[D]) : 0u);
  }
  unsigned char At(size_t D) const {
    return D < 8 ? static_cast<unsigned char>(Head >> (56 - 8 * D))
                 : static_cast<unsigned char>(Key[D]);
  }
  // Byte order: equal heads leave it to the whole keys ("ab" and "ab\0").
  bool operator<(const TSortKey& O) const { return Head != O.Head ? Head < O.Head : Key < O.Key; }
  bool operator==(const TSortKey& O) const { return Head == O.Head && Key == O.Key; }
};

// How many first bytes two keys share.
size_t SharedPrefix(const TSortKey& A, const TSortKey& B) {
  const size_t Shorter = std::min(A.Key.size(), B.Key.size());
  if (A.Head != B.Head) return std::min(Shorter, size_t(std::countl_zero(A.Head ^ B.Head)) / 8);
  size_t N = std::min<size_t>(8, Shorter);
  while (N < Shorter && A.Key[N] == B.Key[N]) ++N;
  return N;
}

// Sorts the N keys at Keys, which agree on their first Depth bytes, a byte
// of the heads at a time (a count, then each key swapped into its byte's
// run, in place: no second copy of a list that can be big), down to runs
// short enough for a sort by comparisons. Far fewer comparisons, and few
// mispredicted, than one sort of them all.
void SortFrom(TSortKey* Keys, size_t N, size_t Depth) {
  if (N <= 32 || Depth >= 8) {
    std::sort(Keys, Keys + N);
    return;
  }
  size_t Begin[257] = {};
  for (size_t I = 0; I < N; ++I) ++Begin[Keys[I].At(Depth) + 1];
  for (size_t B = 0; B < 256; ++B) Begin[B + 1] += Begin[B];
  size_t Next[256];
  std::copy(Begin, Begin + 256, Next);
  for (size_t B = 0; B < 256; ++B)
    while (Next[B] < Begin[B + 1]) {
      const unsigned char Byte = Keys[Next[B]].At(Depth);
      if (Byte == B)
        ++Next[B];
      else
        std::swap(Keys[Next[B]], Keys[Next[Byte]++]);
    }
  for (size_t B = 0; B < 256; ++B)
    if (Begin[B + 1] - Begin[B] > 1) SortFrom(Keys + Begin[B], Begin[B + 1] - Begin[B], Depth + 1);
}

// The keys in byte order, each once.
std::vector<TSortKey> SortedKeys(const std::vector<TKeyTrie::TKeyValue>& KeyList) {
  std::vector<TSortKey> Keys(KeyList.begin(), KeyList.end());
  SortFrom(Keys.data(), Keys.size(), 0);
  Keys.erase(std::unique(Keys.begin(), Keys.end()), Keys.end());
  return Keys;
}

} // namespace

namespace {

std::vector<TKeyTrie::TKeyValue> WithoutValues(const std::vector<std::string_view>& Keys) {
  std::vector<TKeyTrie::TKeyValue> List;
  List.reserve(Keys.size());
  for (std::string_view K : Keys) List.push_back({K, TKeyTrie::NoValue});
  return List;
}

} // namespace

TKeyTrie::TKeyTrie(const std::vector<std::string_view>& KeyList)
    : TKeyTrie(WithoutValues(KeyList)) {}

TKeyTrie::TKeyTrie(const std::vector<TKeyValue>& KeyList) {
  const std::vector<TSortKey> Keys = SortedKeys(KeyList);
  // Classes by falling frequency in the keys: the common letters of a
  // node's children share few cache lines.
  size_t Count[256] = {};
  for (const TSortKey& K : Keys)
    for (size_t D = 1; D < K.Key.size(); ++D) ++Count[K.At(D)];
  int Order[256];
  for (int B = 0; B < 256; ++B) Order[B] = B;
  std::stable_sort(Order, Order + 256, [&](int A, int B) { return Count[A] > Count[B]; });
  for (int B : Order)
    if (Count[B]) Classes[B] = ++NumClasses;
  std::fill(std::begin(Starts), std::end(Starts), -1);
  // Room for the slots set aside at once: the arrays then grow in place,
  // and only the memory they use is ever touched, instead of each growth
  // copying them to fresh pages. The nodes are the keys' distinct
  // prefixes, and the slots hardly more (a quarter more is asked for; the
  // keys' bytes bound the nodes), while a reservation far past what is
  // used would spread whatever comes after it over fresh pages.
  size_t KeyBytes = 0, Nodes = 0;
  for (size_t K = 0; K < Keys.size(); ++K) {
    KeyBytes += Keys[K].Key.size();
    Nodes += Keys[K].Key.size() - (K > 0 ? SharedPrefix(Keys[K - 1], Keys[K]) : 0);
  }
  const size_t Room = std::min({MaxSlots, KeyBytes, Nodes + Nodes / 4}) + size_t(NumClasses) + 257;
  Slots.reserve(Room);
  NextFree.reserve(Room);
  PrevFree.reserve(Room);
  Failures.reserve(Room);

  // The depth-1 nodes first. Then nodes with more keys below are placed first, so the children of
  // the nodes that a walk visits most lie together at the front; ties in slot order, which keeps
  // the levels together.
  TByCount Queue(Keys.size());
  for (size_t Lo = 0; Lo < Keys.size();) {
    const unsigned char First = Keys[Lo].At(0);
    size_t Hi = Lo;
    while (Hi < Keys.size() && Keys[Hi].At(0) == First) ++Hi;
    const int32_t Node = FirstFree;
    Take(Node, Entry);
    Starts[First] = Node;
    Queue.Push({Node, Lo, Hi, 1});
    Lo = Hi;
  }
  std::vector<int32_t> ChildClasses;
  std::vector<size_t> ChildLo;
  std::vector<std::pair<int32_t, int32_t>> Valued; // node, value
  // Places the children of P and hands each on to Wait.
  const auto PlaceChildren = [&](const TPending& P, auto&& Wait) {
    if (Keys[P.Lo].Key.size() == P.Depth && Keys[P.Lo].Value >= 0)
      Valued.emplace_back(P.Node, Keys[P.Lo].Value);
    ChildClasses.clear();
    ChildLo.clear();
    for (size_t I = P.Lo; I < P.Hi; ++I) {
      if (Keys[I].Key.size() <= P.Depth) continue; // the node's own key sorts first
      const int32_t Class = Classes[Keys[I].At(P.Depth)];
      if (ChildClasses.empty() || ChildClasses.back() != Class) {
        ChildClasses.push_back(Class);
        ChildLo.push_back(I);
      }
    }
    if (ChildClasses.empty()) return; // a leaf keeps Base 0
    const int32_t Base = FindBase(ChildClasses);
    Slots[size_t(P.Node)].Base = Base;
    for (size_t C = 0; C < ChildClasses.size(); ++C) {
      const int32_t Child = Base + ChildClasses[C];
      Take(Child, P.Node);
      const size_t Hi = C + 1 < ChildLo.size() ? ChildLo[C + 1] : P.Hi;
      Wait(TPending{Child, ChildLo[C], Hi, P.Depth + 1});
    }
  };
  // A node of few keys is placed with all of its subtree at once, depth
  // first: its keys lie together in the sorted list and are read in order,
  // where taking every node by its count would jump through the list (and
  // the queue) at every node; the subtree's nodes then also lie together.
  std::vector<TPending> Subtree;
  while (!Queue.Empty()) {
    const TPending P = Queue.Pop();
    if (P.Hi - P.Lo >= SubtreeAtOnce) {
      PlaceChildren(P, [&](const TPending& Child) { Queue.Push(Child); });
      continue;
    }
    Subtree.assign(1, P);
    while (!Subtree.empty()) {
      const TPending Q = Subtree.back();
      Subtree.pop_back();
      if (Q.Hi - Q.Lo == 1) {
        PlaceTail(Keys[Q.Lo].Key, Keys[Q.Lo].Value, Q.Node, Q.Depth, Valued);
        continue;
      }
      const size_t Mark = Subtree.size();
      PlaceChildren(Q, [&](const TPending& Child) { Subtree.push_back(Child); });
      std::reverse(Subtree.begin() + std::ptrdiff_t(Mark), Subtree.end()); // first child first
    }
  }
  // Every Base (0 for leaves) plus every class must stay inside.
  int32_t MaxBase = 0;
  for (const TSlot& S : Slots) MaxBase = std::max(MaxBase, S.Base);
  const size_t Size = size_t(MaxBase) + size_t(NumClasses) + 1;
  if (Size > MaxSlots) throw std::length_error("key trie too large");
  NextFree = {};
  PrevFree = {};
  Failures = {};
  Slots.resize(Size);
  Values.assign(Size, NoValue);
  for (auto [Node, Value] : Valued) Values[size_t(Node)] = Value;
  Seal();
}

// The rest of a key that shares its prefix of Depth bytes (at Node) with
// no other: a chain of single children, placed at once, one after another
// in the first free slots, so that a walk along it reads few cache lines
// and building it reads the key once instead of once per level.
void TKeyTrie::PlaceTail(std::string_view Key, int32_t Value, int32_t Node, size_t Depth,
                         std::vector<std::pair<int32_t, int32_t>>& Valued) {
  for (; Depth < Key.size(); ++Depth) {
    const int32_t Class = Classes[static_cast<unsigned char>(Key[Depth])];
    int32_t Free = FirstFree;
    while (Free < Class) Free = Free < int32_t(Slots.size()) ? NextFree[size_t(Free)] : Free + 1;
    Slots[size_t(Node)].Base = Free - Class;
    Take(Free, Node);
    Node = Free;
  }
  if (Value >= 0) Valued.emplace_back(Node, Value);
}

void TKeyTrie::Seal() {
  for (size_t I = 0; I < Slots.size(); ++I)
    if (Values[I] >= 0) Slots[I].Check = int32_t(uint32_t(Slots[I].Check) | ValuedBit);
}

int32_t TKeyTrie::Find(std::string_view Key) const {
  int32_t Node = Start(static_cast<unsigned char>(Key[0]));
  for (size_t D = 1; D < Key.size() && Node >= 0; ++D)
    Node = Child(Node, static_cast<unsigned char>(Key[D]));
  return Node;
}

// Grows the array to Size slots, the new ones appended to the free list.
void TKeyTrie::Reserve(size_t Size) {
  const size_t Old = Slots.size();
  if (Size <= Old) return;
  if (Size > MaxSlots) throw std::length_error("key trie too large");
  // Grown a little at a time within the room set aside, and past it by
  // exactly what is asked (the arrays then find room of their own).
  Size = std::max(Size, std::min({MaxSlots, Old + 256, Slots.capacity()}));
  Slots.resize(Size);
  NextFree.resize(Size);
  PrevFree.resize(Size);
  Failures.resize(Size);
  int32_t Last = LastFree < int32_t(Old) ? LastFree : -1;
  for (size_t I = Old; I < Size; ++I) {
    PrevFree[I] = I == Old ? Last : int32_t(I - 1);
    NextFree[I] = int32_t(I + 1);
  }
  if (Last >= 0)
    NextFree[size_t(Last)] = int32_t(Old);
  else
    FirstFree = int32_t(Old);
  LastFree = int32_t(Size - 1);
}

// Marks a free slot as a node of Owner (a parent, or Entry).
void TKeyTrie::Take(int32_t Slot, int32_t Owner) {
  Reserve(size_t(Slot) + 1);
  Slots[size_t(Slot)].Check = Owner;
  Unlink(size_t(Slot));
}

void TKeyTrie::Unlink(size_t S) {
  if (Failures[S] == Unlisted) return;
  Failures[S] = Unlisted;
  const int32_t Prev = PrevFree[S], Next = NextFree[S];
  if (Prev >= 0)
    NextFree[size_t(Prev)] = Next;
  else
    FirstFree = Next;
  if (Next < int32_t(Slots.size()))
    PrevFree[size_t(Next)] = Prev;
  else
    LastFree = Prev;
}

// The first Base at which the slots of all ChildClasses are free.
int32_t TKeyTrie::FindBase(const std::vector<int32_t>& ChildClasses) {
  const int32_t First = ChildClasses.front();
  for (int32_t F = FirstFree;;) {
    const int32_t Base = F - First;
    bool Fits = Base >= 0;
    for (size_t C = 1; Fits && C < ChildClasses.size(); ++C) {
      const size_t S = size_t(Base) + size_t(ChildClasses[C]);
      Fits = S >= Slots.size() || Slots[S].Check == Free;
    }
    if (Fits) return Base;
    if (F >= int32_t(Slots.size())) {
      ++F;
      continue;
    }
    const int32_t Next = NextFree[size_t(F)];
    if (ChildClasses.size() > 1 && ++Failures[size_t(F)] >= DropAfter) Unlink(size_t(F));
    F = Next;
  }
}

} // namespace orvalin::engine
