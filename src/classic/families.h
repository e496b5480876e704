#pragma once

#include "classic/table.h"
#include "stage/module.h"

// Each binds its family's behaviour to the row's symbol, and states what that must hold.
namespace quillmoor::classic {

void bindRow(Module& module, const Table& table, const PickUpRow& row);
void bindRow(Module& module, const Table& table, const LockRow& row);
void bindRow(Module& module, const Table& table, const ContainerRow& row);
void bindRow(Module& module, const Table& table, const PanelRow& row);
void bindRow(Module& module, const Table& table, const CalendarRow& row);
void bindRow(Module& module, const Table& table, const TargetRow& row);
void bindRow(Module& module, const Table& table, const SocketSetRow& row);
void bindRow(Module& module, const Table& table, const ButtonBoxRow& row);
void bindRow(Module& module, const Table& table, const ExitDoorRow& row);
void bindRow(Module& module, const Table& table, const EndClipRow& row);

}  // namespace quillmoor::classic
