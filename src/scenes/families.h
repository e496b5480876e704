#pragma once

#include "scenes/level.h"

// Each binds a row's symbol to its family's behaviour, and checks the symbol against the row.
namespace quillmoor {

void bindRow(Module& module, Level& level, const LooseItemRow& row);
void bindRow(Module& module, Level& level, const CodeLockRow& row);
void bindRow(Module& module, Level& level, const ContainerRow& row);
void bindRow(Module& module, Level& level, const SequenceLockRow& row);
void bindRow(Module& module, Level& level, const DropTargetRow& row);
void bindRow(Module& module, Level& level, const BoardViewRow& row);
void bindRow(Module& module, Level& level, const PieceViewRow& row);
void bindRow(Module& module, Level& level, const EndClipRow& row);
// The pause overlay, the language clip and the cursor clip.
void bindSmallClips(Module& module, Level& level, const SceneTable& scenes);

}  // namespace quillmoor
