/*
 * Gives the Lisp tests a common base that resets the host's shared state around each test. SetUp
 * builds a scratch directory and clears that state before installing Lisp and opening a document.
 * Tests then load modules by path, evaluate expressions and search the transcript for what was
 * printed.
 */
#pragma once
// Each test starts with its own registry file, an empty transcript, one open document and no
// modules, and leaves none behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ed/Transcript.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "lisp/lisp.h"
#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Registry.h"

class LispFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized names contain slashes, which would nest directories: "A/B.c/0" becomes
    // "A_B.c_0".
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() /
           ("kvlisp-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    kvwin::setRegistryFile((dir_ / "registry.txt").string());
    kvwin::Registry::reload();
    kved::clearTranscript();
    kved::clearInput();
    kved::resetSystemVariables();
    kvlisp::install();
    openDocument(&doc1_);
  }

  void TearDown() override {
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    // Documents close while modules are still loaded, so their per-document cleanup code is still
    // there to run.
    for (void* doc : linker->openDocuments()) linker->documentClosing(doc);
    linker->unloadAllModules();
    kved::clearInput();
    kvwin::setRegistryFile("");
    std::filesystem::remove_all(dir_);
  }

  static void openDocument(void* doc) { acrxDynamicLinker->documentOpened(doc); }

  static std::wstring modulePath(const char* name) {
    return kvwin::fromUtf8(std::string(KV_TEST_MODULE_DIR) + "/" + name + ".arx");
  }

  // The printed value of the last expression; "" for no value.
  static std::wstring eval(const std::wstring& text) {
    std::wstring value;
    // The success flag is dropped here; tests that expect failure call evaluate directly.
    kvlisp::evaluate(text, &value);
    return value;
  }

  static bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }

  std::filesystem::path dir_;
  // Only the addresses of these integers identify documents; SetUp leaves the second unopened.
  int doc1_ = 1;
  int doc2_ = 2;
};
