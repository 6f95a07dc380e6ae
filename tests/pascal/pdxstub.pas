{ SPDX-License-Identifier: MIT }
{ The types that generated declaration blocks refer to, so that each block
  can be compiled on its own inside a small program. The handle types are
  plain integers here: the check is about the declarations, not about a
  table engine. }
unit PdxStub;

interface

type
  { A table's path: a drive, a directory and a file name. }
  PathStr = String[79];
  TableHandle = Integer;
  RecordHandle = Integer;
  FieldHandle = Integer;
  { One handle per key field; a table has at most 128 fields. }
  FieldHandleArray = array[1..128] of FieldHandle;
  { A field name padded to the name column (at most 31 characters), or a
    type code such as A30. }
  NameString = String[31];

implementation

end.
