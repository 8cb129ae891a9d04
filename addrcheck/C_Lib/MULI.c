void MULI(WORD W, BIT B) { (void)W; (void)B; }
