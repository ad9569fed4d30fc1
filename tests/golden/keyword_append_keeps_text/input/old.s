; mine
