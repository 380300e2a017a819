#pragma once
// The singly linked list the member's modifier lists are made of (holes, cut planes): nodes
// chained through their own `next`, owned by the list, counted in 16 bits as the records file
// them. Node needs a `next` pointer; the custom-data operations also a `cdata` slot. An index of
// the nodes beside the chain keeps reaching node i constant: a member with a thousand holes walks
// its list by position on every regeneration and filing.
#include <vector>

#include "core/core.h"
#include "types/KvObjectModCData.h"

template <typename Node>
class KvNodeList {
 public:
  KvNodeList() = default;
  KvNodeList(const KvNodeList&) = delete;
  KvNodeList& operator=(const KvNodeList&) = delete;
  ~KvNodeList() { clear(); }

  Adesk::UInt16 count() const { return m_count; }
  bool isValidPos(int i) const { return i >= 0 && i < m_count; }
  Node* head() const { return m_head; }

  // Null for a negative position or one past the end.
  Node* at(int i) const { return isValidPos(i) ? m_index[static_cast<size_t>(i)] : nullptr; }

  // Takes the node.
  void append(Node* node) {
    node->next = nullptr;
    if (m_tail == nullptr) {
      m_head = node;
    } else {
      m_tail->next = node;
    }
    m_tail = node;
    m_index.push_back(node);
    ++m_count;
  }

  // False when there is no node i.
  bool removeAt(int i) {
    if (!isValidPos(i) || m_head == nullptr) return false;
    Node* before = i == 0 ? nullptr : at(i - 1);
    if (i != 0 && (before == nullptr || before->next == nullptr)) return false;
    Node* removed = before == nullptr ? m_head : before->next;
    (before == nullptr ? m_head : before->next) = removed->next;
    if (removed == m_tail) m_tail = before;
    m_index.erase(m_index.begin() + i);
    delete removed;
    --m_count;
    return true;
  }

  void clear() {
    for (Node* n = m_head; n != nullptr;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    m_head = m_tail = nullptr;
    m_index.clear();
    m_count = 0;
  }

  template <typename F>
  void forEach(F f) const {
    for (Node* n = m_head; n != nullptr; n = n->next) f(*n);
  }

  // Null when none or when there is no node i.
  KvObjectModCData* accessCData(int i) const {
    const Node* n = isValidPos(i) ? at(i) : nullptr;
    return n != nullptr ? n->cdata : nullptr;
  }
  // 0 when there is no node i; else node i holds a clone of data (none for null) and 1.
  int setCData(int i, const KvObjectModCData* data) {
    Node* n = isValidPos(i) ? at(i) : nullptr;
    if (n == nullptr) return 0;
    KvObjectModCData::replaceIn(n->cdata, data);
    return 1;
  }
  // All custom data when cls is null, else only data of cls or a class derived from it.
  void purgeCData(AcRxClass* cls) {
    forEach([cls](Node& n) { KvObjectModCData::purgeIn(n.cdata, cls); });
  }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  std::vector<Node*> m_index;
  Adesk::UInt16 m_count = 0;
};
