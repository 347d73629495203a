// The move handle drags a control owner and leaves other owners alone.
#include <gtest/gtest.h>

#include "skinctl/MoveForm.h"
#include "tests/skinctl/SkinFixture.h"

namespace {

using MoveFormTest = ShownFormFixture;

TEST_F(MoveFormTest, TheMoveHandleDragsAControlOwnerAndLeavesOthersAlone) {
  auto* handle = new TepMoveForm(form);
  handle->SetBounds(0, 0, 50, 50);
  handle->SetParent(form);
  Pump();
  InjectDrag(form->ClientToScreen({10, 10}), form->ClientToScreen({40, 25}), 3);
  EXPECT_EQ(form->Left(), 30);
  EXPECT_EQ(form->Top(), 15);
  TComponent lonely(nullptr);
  auto* orphan = new TepMoveForm(&lonely);
  orphan->SetBounds(100, 100, 50, 50);
  orphan->SetParent(form);
  Pump();
  InjectDrag(orphan->ClientToScreen({10, 10}), orphan->ClientToScreen({30, 30}), 2);  // no crash, no move
  EXPECT_EQ(form->Left(), 30);
  delete orphan;
}

}  // namespace
