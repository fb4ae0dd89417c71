/*
 * model_region.S: the compiled-in model data.
 *
 * The model file is included whole between two symbols, 4-byte aligned
 * (block B is bound in place and read as 4-byte integers). The file is found
 * through the assembler's include path, which the build points at the source
 * tree; the build also makes this object depend on the file, so a rebuilt
 * model is embedded again.
 */
	.section .rodata.card_model_region, "a"
	.balign 4
	.globl card_model_region_start
	.type card_model_region_start, @object
card_model_region_start:
	.incbin "resources/model/model_region.bin"
	.globl card_model_region_end
	.type card_model_region_end, @object
card_model_region_end:
	.byte 0
	.balign 4

	.section .note.GNU-stack, "", @progbits
